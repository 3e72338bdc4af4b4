// The step scheduler: one pending named step with a delay in whole seconds. Elapsed seconds
// are counted as clock seconds gone by since the stamp, measured on the monotonic clock, and a
// step runs once its delay is reached: a change of hour, a clock set back or a tick missed
// while the machine was busy never loses it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "shell/module1.h"

namespace ql {

// The delay that means "at once, after a short pause" on the screens that allow it.
constexpr int16_t kAtOnce = 1000;
constexpr int64_t kAtOncePauseMs = 100;

// "mmss" of a time of day: 10:05:09 gives "0509".
std::string stamp_text(const TimeOfDay& t);
// The number a stamp text stands for (a text that is not a number counts as 0).
int stamp_number(std::string_view text);

Stamp take(const Clock& clock);
// Whole clock seconds from the stamp to now (0 or more).
int64_t elapsed_seconds(const Stamp& stamp, const Clock& clock);
// The monotonic moment at which `seconds` whole clock seconds have gone by since the stamp.
int64_t second_mark_ms(const Stamp& stamp, int64_t seconds);

// step_stamp (and the monotonic stamp behind it) = now.
void take_stamp(Module1& m, const Clock& clock);
void schedule_step(Module1& m, const Clock& clock, std::string name, int16_t delay);
void cancel_step(Module1& m);  // step_delay = 0, step_name = empty

// The tick rule, after a screen's per-tick work: true when the pending step is to run now.
// Sets now_stamp and step_elapsed. `at_once` tells whether the screen gives the delay 1000 its
// meaning of "at once after a short pause". With `input_waiting`, a step "at once" does not wait out
// its pause: the player's next click or key is handled only after the step its last one started.
bool step_is_due(Module1& m, const Clock& clock, bool at_once, bool input_waiting = false);
// When the tick rule will next find the pending step due; nothing when none is pending. A step
// that is overdue (its row left it pending) comes due again at each next clock second.
std::optional<int64_t> step_due_ms(const Module1& m, const Clock& clock, bool at_once);

// A clock of a screen's own (the answer clock, the logo animation, the opening video): a named
// step with a delay, measured the same way as the screen's steps.
struct SecondsClock {
  std::string step;
  int16_t delay = 0;  // 0: nothing pending
  Stamp stamp;

  void arm(const Clock& clock, std::string step_name, int16_t seconds);
  void disarm() { delay = 0; }
  bool due(const Clock& clock) const;
  std::optional<int64_t> due_ms(const Clock& clock) const;
};

// A step table row: a name and the screen's member function that runs it. Every screen writes
// its table the same way: `static const std::array<Step<S>, N> kSteps`, rows in the order the
// tick tests them.
template <class S>
struct Step {
  std::string_view name;
  void (S::*run)();
};

// The name of a last row that runs for any step name the rows above it do not match.
inline constexpr std::string_view kAnyOtherStep{"\x01any other step"};

// Runs the first row named `name` (or a kAnyOtherStep row); a name with no row does nothing.
// True when a row ran.
template <class S, std::size_t N>
bool run_step(S& screen, const std::array<Step<S>, N>& table, std::string_view name) {
  for (const auto& row : table) {
    if (row.name == name || row.name == kAnyOtherStep) {
      (screen.*row.run)();
      return true;
    }
  }
  return false;
}

}  // namespace ql

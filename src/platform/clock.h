// Time for the whole game: the local time of day (for the mmss stamps the game keeps)
// and a monotonic count that every timer, pause, blink and clock measures against.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace ql {

// The earliest of some moments (monotonic ms); nothing when none is set.
inline std::optional<int64_t> earliest(std::initializer_list<std::optional<int64_t>> moments) {
  std::optional<int64_t> first;
  for (const auto& t : moments)
    if (t && (!first || *t < *first)) first = t;
  return first;
}

struct TimeOfDay {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  int millis = 0;  // 0..999, the part of the second already gone
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay local_time() const = 0;
  virtual int64_t monotonic_ms() const = 0;
};

// The real clocks of the machine.
class SystemClock final : public Clock {
 public:
  TimeOfDay local_time() const override;
  int64_t monotonic_ms() const override;
};

// A clock that moves only when told to: tests and the headless mode.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(TimeOfDay start = {10, 0, 0, 0}) : start_(start) {}
  TimeOfDay local_time() const override;
  int64_t monotonic_ms() const override { return now_ms_; }
  void advance(int64_t ms) { now_ms_ += ms; }
  void set_monotonic(int64_t ms) { now_ms_ = ms; }
  // Moves the time of day without touching the monotonic count (a clock set back or forward).
  void shift_time_of_day(int64_t ms) { day_shift_ms_ += ms; }

 private:
  TimeOfDay start_;
  int64_t now_ms_ = 0;
  int64_t day_shift_ms_ = 0;
};

}  // namespace ql

#include "shell/scheduler.h"

#include <algorithm>
#include <charconv>

namespace ql {

std::string stamp_text(const TimeOfDay& t) {
  const int m = t.minute % 100, s = t.second % 100;
  return {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), static_cast<char>('0' + s / 10),
          static_cast<char>('0' + s % 10)};
}

int stamp_number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

Stamp take(const Clock& clock) {
  const TimeOfDay t = clock.local_time();
  return Stamp{stamp_text(t), clock.monotonic_ms(), t.millis};
}

int64_t elapsed_seconds(const Stamp& stamp, const Clock& clock) {
  // Clock seconds gone by: the stamp's own second counts from its start.
  const int64_t ms = clock.monotonic_ms() - stamp.mono_ms + stamp.sub_ms;
  return ms <= 0 ? 0 : ms / 1000;
}

int64_t second_mark_ms(const Stamp& stamp, int64_t seconds) { return stamp.mono_ms - stamp.sub_ms + seconds * 1000; }

void take_stamp(Module1& m, const Clock& clock) {
  m.step_stamp_at = take(clock);
  m.step_stamp = m.step_stamp_at.text;
}

void schedule_step(Module1& m, const Clock& clock, std::string name, int16_t delay) {
  m.step_name = std::move(name);
  m.step_delay = delay;
  take_stamp(m, clock);
}

void cancel_step(Module1& m) {
  m.step_delay = 0;
  m.step_name.clear();
}

namespace {

int64_t clamp16(int64_t v) { return std::clamp<int64_t>(v, INT16_MIN, INT16_MAX); }

}  // namespace

bool step_is_due(Module1& m, const Clock& clock, bool at_once, bool input_waiting) {
  if (m.step_delay == 0) return false;
  m.now_stamp = stamp_text(clock.local_time());
  if (at_once && m.step_delay == kAtOnce) {
    if (!input_waiting && clock.monotonic_ms() - m.step_stamp_at.mono_ms < kAtOncePauseMs) return false;
    m.step_elapsed = kAtOnce;
    return true;
  }
  m.step_elapsed = static_cast<int16_t>(clamp16(elapsed_seconds(m.step_stamp_at, clock)));
  return m.step_elapsed >= m.step_delay;
}

std::optional<int64_t> step_due_ms(const Module1& m, const Clock& clock, bool at_once) {
  if (m.step_delay == 0) return std::nullopt;
  int64_t due;
  if (at_once && m.step_delay == kAtOnce) {
    due = m.step_stamp_at.mono_ms + kAtOncePauseMs;
  } else {
    due = second_mark_ms(m.step_stamp_at, m.step_delay);
  }
  const int64_t now = clock.monotonic_ms();
  if (due <= now) {
    // Overdue: the step ran and stayed pending. It comes due again at the next clock second.
    due = second_mark_ms(m.step_stamp_at, elapsed_seconds(m.step_stamp_at, clock) + 1);
  }
  return due;
}

void SecondsClock::arm(const Clock& clock, std::string step_name, int16_t seconds) {
  step = std::move(step_name);
  delay = seconds;
  stamp = take(clock);
}

bool SecondsClock::due(const Clock& clock) const { return delay != 0 && elapsed_seconds(stamp, clock) >= delay; }

std::optional<int64_t> SecondsClock::due_ms(const Clock& clock) const {
  if (delay == 0) return std::nullopt;
  int64_t due = second_mark_ms(stamp, delay);
  if (due <= clock.monotonic_ms()) due = second_mark_ms(stamp, elapsed_seconds(stamp, clock) + 1);
  return due;
}

}  // namespace ql

#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace ql {

TimeOfDay SystemClock::local_time() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

int64_t SystemClock::monotonic_ms() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TimeOfDay VirtualClock::local_time() const {
  constexpr int64_t day = 24LL * 3600 * 1000;
  int64_t t = (static_cast<int64_t>(start_.hour) * 3600 + start_.minute * 60 + start_.second) * 1000 + start_.millis +
              now_ms_ + day_shift_ms_;
  t = ((t % day) + day) % day;
  TimeOfDay r;
  r.millis = static_cast<int>(t % 1000);
  t /= 1000;
  r.second = static_cast<int>(t % 60);
  t /= 60;
  r.minute = static_cast<int>(t % 60);
  r.hour = static_cast<int>(t / 60);
  return r;
}

}  // namespace ql

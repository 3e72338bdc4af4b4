// The step scheduler's clock rule: when a scheduled step comes due.
#include <gtest/gtest.h>

#include "shell/scheduler.h"

namespace ql {
namespace {

// The first moment (ms after scheduling, probing every `probe_ms`) at which the tick rule finds
// the step due; -1 when it never does within the limit.
int64_t first_due(Module1& m, VirtualClock& clock, int64_t probe_ms, bool at_once, int64_t limit_ms = 60'000) {
  const int64_t start = clock.monotonic_ms();
  while (clock.monotonic_ms() - start <= limit_ms) {
    if (step_is_due(m, clock, at_once)) return clock.monotonic_ms() - start;
    clock.advance(probe_ms);
  }
  return -1;
}

struct DueCase {
  const char* what;
  TimeOfDay scheduled_at;
  int16_t delay;
  int64_t probe_ms;     // how often ticks come
  int64_t expected_ms;  // when the step runs, after scheduling
};

class StepDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(StepDue, RunsInItsSecond) {
  const DueCase& c = GetParam();
  VirtualClock clock(c.scheduled_at);
  Module1 m;
  schedule_step(m, clock, "STEP", c.delay);
  EXPECT_EQ(first_due(m, clock, c.probe_ms, true), c.expected_ms) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, StepDue,
    ::testing::Values(DueCase{"across a change of minute", {10, 5, 58, 0}, 3, 1, 3000},
                      DueCase{"within one minute", {10, 5, 20, 0}, 3, 1, 3000},
                      DueCase{"part of the first second already gone", {10, 5, 20, 500}, 3, 1, 2500},
                      DueCase{"delay 1 runs at the next clock second", {10, 0, 0, 900}, 1, 1, 100},
                      DueCase{"across a change of hour", {10, 59, 58, 0}, 5, 1, 5000},
                      DueCase{"across midnight", {23, 59, 59, 0}, 3, 1, 3000},
                      DueCase{"longest delay the game uses", {10, 0, 30, 0}, 39, 1, 39000},
                      DueCase{
                          "a tick missed for several seconds still runs the step", {10, 0, 0, 0}, 3, 10'000, 10'000},
                      DueCase{"at once: after the short pause", {10, 0, 0, 0}, kAtOnce, 1, kAtOncePauseMs}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Scheduler, StampTexts) {
  EXPECT_EQ(stamp_text({10, 5, 9, 0}), "0509");
  EXPECT_EQ(stamp_text({9, 7, 5, 0}), stamp_text({19, 7, 5, 0}));
  EXPECT_EQ(stamp_text({9, 7, 5, 0}), "0705");
  EXPECT_EQ(stamp_number("0509"), 509);
  EXPECT_EQ(stamp_number("abcd"), 0);
  EXPECT_EQ(stamp_number(""), 0);
}

TEST(Scheduler, ClockSetBackDoesNotLoseTheStep) {
  VirtualClock clock({10, 0, 10, 0});
  Module1 m;
  schedule_step(m, clock, "STEP", 3);
  clock.shift_time_of_day(-3600 * 1000);  // the time of day jumps an hour back
  EXPECT_EQ(first_due(m, clock, 1, true), 3000);
}

TEST(Scheduler, NothingPendingTakesNoStamp) {
  VirtualClock clock({10, 0, 0, 0});
  Module1 m;
  m.now_stamp = "old";
  clock.advance(5000);
  EXPECT_FALSE(step_is_due(m, clock, true));
  EXPECT_EQ(m.now_stamp, "old");
  EXPECT_FALSE(step_due_ms(m, clock, true).has_value());
}

TEST(Scheduler, DelayThousandWithoutPauseRuleIsSeconds) {
  VirtualClock clock({10, 0, 0, 0});
  Module1 m;
  schedule_step(m, clock, "STEP", kAtOnce);
  clock.advance(5000);
  EXPECT_FALSE(step_is_due(m, clock, false));
}

TEST(Scheduler, KeepsStampsAndElapsed) {
  VirtualClock clock({10, 5, 58, 0});
  Module1 m;
  schedule_step(m, clock, "STEP", 3);
  EXPECT_EQ(m.step_stamp, "0558");
  clock.advance(2000);
  EXPECT_FALSE(step_is_due(m, clock, true));
  EXPECT_EQ(m.now_stamp, "0600");
  EXPECT_EQ(m.step_elapsed, 2);
}

TEST(Scheduler, OverdueStepComesDueOncePerSecondNotContinuously) {
  VirtualClock clock({10, 0, 0, 0});
  Module1 m;
  schedule_step(m, clock, "NO SUCH STEP", 2);
  EXPECT_EQ(*step_due_ms(m, clock, true), 2000);
  clock.advance(2000);
  EXPECT_TRUE(step_is_due(m, clock, true));
  // It stays pending: the next wake is the next clock second, not now.
  EXPECT_EQ(*step_due_ms(m, clock, true), 3000);
  clock.advance(400);
  EXPECT_EQ(*step_due_ms(m, clock, true), 3000);
}

TEST(Scheduler, SecondsClockCountsLikeSteps) {
  VirtualClock clock({10, 59, 59, 500});
  SecondsClock c;
  c.arm(clock, "ESPERA", 10);
  EXPECT_EQ(*c.due_ms(clock), 9500);
  clock.advance(9499);
  EXPECT_FALSE(c.due(clock));
  clock.advance(1);
  EXPECT_TRUE(c.due(clock));
  c.disarm();
  EXPECT_FALSE(c.due(clock));
}

}  // namespace
}  // namespace ql

// The prize ladder applied at every level, with and without a skip, sounds on and off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/ladder.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "shell/module1.h"

namespace ql {
namespace {

struct Expected {
  int level;
  double stop, wrong, right;
  int left, top;
  const char* voice;
  int wait;
  const char* skip_voice;
  int skip_wait;
};

// The ladder as the game's rules give it, written out apart from the game's own table.
const std::vector<Expected> kExpected{
    {1, 0, 0, 1000, 96, 428, "\\audios\\rodada1.wav", 10, "\\audios\\1000.wav", 8},
    {2, 1000, 500, 2000, 96, 400, "\\audios\\2000.wav", 8, "\\audios\\2000.wav", 8},
    {3, 2000, 1000, 3000, 96, 368, "\\audios\\3000.wav", 8, "\\audios\\3000.wav", 8},
    {4, 3000, 1500, 4000, 96, 336, "\\audios\\4000.wav", 8, "\\audios\\4000.wav", 8},
    {5, 4000, 2000, 5000, 96, 308, "\\audios\\5000.wav", 8, "\\audios\\5000.wav", 8},
    {6, 5000, 2500, 10000, 296, 336, "\\audios\\rodada2.wav", 12, "\\audios\\10000.wav", 8},
    {7, 10000, 5000, 20000, 296, 308, "\\audios\\20000.wav", 9, "\\audios\\20000.wav", 9},
    {8, 20000, 10000, 30000, 296, 276, "\\audios\\30000.wav", 8, "\\audios\\30000.wav", 8},
    {9, 30000, 15000, 40000, 296, 244, "\\audios\\40000.wav", 7, "\\audios\\40000.wav", 7},
    {10, 40000, 20000, 50000, 296, 214, "\\audios\\50000.wav", 8, "\\audios\\50000.wav", 8},
    {11, 50000, 25000, 100000, 392, 166, "\\audios\\rodada3.wav", 10, "\\audios\\100000.wav", 8},
    {12, 100000, 50000, 200000, 392, 136, "\\audios\\200000.wav", 10, "\\audios\\200000.wav", 10},
    {13, 200000, 100000, 300000, 392, 104, "\\audios\\300000.wav", 8, "\\audios\\300000.wav", 8},
    {14, 300000, 150000, 400000, 392, 72, "\\audios\\400000.wav", 9, "\\audios\\400000.wav", 9},
    {15, 400000, 200000, 500000, 392, 44, "\\audios\\500000.wav", 10, "\\audios\\500000.wav", 10},
    {16, 500000, 0, 1000000, 392, 12, "\\audios\\1000000.wav", 10, "\\audios\\1000000.wav", 10},
};

TEST(LadderTest, EveryLevelWithAndWithoutASkipSoundsOnAndOff) {
  for (const auto& e : kExpected) {
    for (const bool skipped : {false, true}) {
      for (const bool sounds_on : {true, false}) {
        SCOPED_TRACE("level " + std::to_string(e.level) + (skipped ? " after a skip" : "") +
                     (sounds_on ? " sounds on" : " sounds off"));
        VirtualClock clock;
        clock.advance(5000 + 1000 * e.level);
        Module1 m;
        m.climb.level = static_cast<int16_t>(e.level);
        m.climb.status_mark = skipped ? QuestionOutcome::skipped : QuestionOutcome::right;
        m.settings.silent = sounds_on ? "N" : "S";
        m.step_name = "kept";
        Control marker;
        marker.rect = {392, 12, 32, 32};
        marker.visible = false;
        std::vector<std::string> played;

        ASSERT_TRUE(apply_ladder_entry(m, marker, clock, [&](const std::string& v) { played.push_back(v); }));

        EXPECT_EQ(m.climb.prize_stop, e.stop);
        EXPECT_EQ(m.climb.prize_wrong, e.wrong);
        EXPECT_EQ(m.climb.prize_right, e.right);
        EXPECT_EQ(marker.rect.x, e.left);
        EXPECT_EQ(marker.rect.y, e.top);
        EXPECT_EQ(marker.rect.w, 32);
        EXPECT_TRUE(marker.visible);
        const std::vector<std::string> voice{skipped ? e.skip_voice : e.voice};
        EXPECT_EQ(played, sounds_on ? voice : std::vector<std::string>{});
        EXPECT_EQ(m.step_delay, skipped ? e.skip_wait : e.wait);
        EXPECT_EQ(m.step_stamp_at.mono_ms, clock.monotonic_ms());
        EXPECT_EQ(m.step_name, "kept");
      }
    }
  }
}

TEST(LadderTest, LevelOutsideTheLadderChangesNothing) {
  for (const int level : {0, 17, -1}) {
    SCOPED_TRACE(level);
    VirtualClock clock;
    clock.advance(9000);
    Module1 m;
    m.climb.level = static_cast<int16_t>(level);
    m.settings.silent = "N";
    m.climb.prize_stop = 7;
    m.climb.prize_wrong = 8;
    m.climb.prize_right = 9;
    m.step_delay = 3;
    Control marker;
    marker.rect = {1, 2, 32, 32};
    marker.visible = false;
    int played = 0;
    EXPECT_FALSE(apply_ladder_entry(m, marker, clock, [&](const std::string&) { ++played; }));
    EXPECT_EQ(m.climb.prize_stop, 7);
    EXPECT_EQ(m.climb.prize_wrong, 8);
    EXPECT_EQ(m.climb.prize_right, 9);
    EXPECT_EQ(m.step_delay, 3);
    EXPECT_EQ(m.step_stamp_at.mono_ms, 0);
    EXPECT_EQ(marker.rect.x, 1);
    EXPECT_FALSE(marker.visible);
    EXPECT_EQ(played, 0);
  }
}

}  // namespace
}  // namespace ql

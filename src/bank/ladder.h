// The prize ladder: what each of the sixteen levels is worth, where its marker stands on the
// prize announcement, which voice announces it and how long the announcement waits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/controls.h"
#include "shell/module1.h"

namespace ql {

struct LadderEntry {
  int level;
  double stop;   // kept on stopping before answering
  double wrong;  // kept on a wrong answer
  double right;  // reached with a right answer
  int marker_left, marker_top;
  std::string_view voice;  // asset name, under the game folder
  int16_t wait;            // seconds before the game screen comes
  // After a skip (QuestionOutcome::skipped) the first level of a round announces its amount.
  std::string_view voice_after_skip;
  int16_t wait_after_skip;
};

inline constexpr std::array<LadderEntry, 16> kLadder{{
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
}};

// The top of the ladder: its rung (the last question's level) and the prize it pays.
inline constexpr int kTopRung = kLadder.back().level;
inline constexpr double kTopPrize = kLadder.back().right;

// An amount as the player reads it, rounded to a whole amount: 3000 gives "3,000", and "3000"
// in plain digits, as the scoreboard writes its amounts.
enum class Digits { grouped, plain };
std::string amount_text(double amount, Digits digits = Digits::grouped);

// The entry of a level, or nullptr outside 1-16.
const LadderEntry* ladder_entry(int level);

using PlayVoice = std::function<void(const std::string& asset_name)>;

// Applies the entry of m.climb.level: the three amounts, the marker moved to its place and shown, the
// voice played through play_voice when sounds are on (sounds_on), and the pending step
// re-stamped with the level's wait as its delay (step_name is left as it is). A level outside
// 1-16 changes nothing and returns false.
bool apply_ladder_entry(Module1& m, Control& marker, const Clock& clock, const PlayVoice& play_voice);

}  // namespace ql

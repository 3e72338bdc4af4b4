// A player's climb up the ladder: the game for one player holds one in the shared record, and a
// party keeps one for each of its players.
#pragma once

#include <cstdint>

#include "shell/outcomes.h"

namespace ql {

// Flags are 16-bit integers: -1 for true, 0 for false.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

struct Climb {
  int16_t level = 0;                                    // the rung of the question on show, 0..16
  QuestionOutcome status_mark = QuestionOutcome::none;  // how its last question ended
  // What a stop, a wrong answer and a right answer would take home at this level, and what was
  // taken once the climb ended.
  double prize_stop = 0, prize_wrong = 0, prize_right = 0, prize_final = 0;
  // The helps used in this climb (kHelpRecords names each).
  int16_t used_pulo1 = kFalse, used_pulo2 = kFalse, used_pulo3 = kFalse;
  int16_t used_colegas = kFalse, used_placas = kFalse, used_cartas = kFalse;
};

}  // namespace ql

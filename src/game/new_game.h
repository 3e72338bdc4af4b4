// A new game: what the shared record forgets and what it counts when the player starts one.
#pragma once

#include "shell/module1.h"

namespace ql {

// Resets the current game in the shared record for a new one: a fresh climb (level, stakes, the
// helps unused), no answer chosen, the typed name empty; and steps game_toggle (1, 2, 1, ...),
// which picks the cards' narration.
void start_new_game(Module1& m);

}  // namespace ql

// A party's games on the scoreboard and in the statistics: each player's climb is stored as a
// game of one player is, under the player's name.
#pragma once

#include "bank/stats.h"
#include "platform/clock.h"
#include "shell/module1.h"

namespace ql {

// What a player has won so far: what their climb took home once it has ended, else what a stop
// before their next question would take home.
double party_winnings(const PartyPlayer& p);
// The rung of a player's next question, 1 to 16 (a skipped question's level comes again).
int party_next_level(const PartyPlayer& p);

// In a party, the current player's climb has ended as `tally` says (how, on which rung, for how
// much). Outside a party nothing changes.
void party_climb_ended(Module1& m, const GameTally& tally);

// The party is ended early: every climb that had begun and not ended is stored as a stop before
// its next question, with what it had won, and a player who never played stops with nothing
// (stored nowhere). Every climb has then ended, for the party table to show. A store that cannot
// be written is reported.
void end_party_early(Module1& m, const Clock& clock);

}  // namespace ql

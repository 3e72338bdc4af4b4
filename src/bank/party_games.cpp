#include "bank/party_games.h"

#include <algorithm>

#include "bank/ladder.h"
#include "bank/scoreboard.h"

namespace ql {

int party_next_level(const PartyPlayer& p) { return std::clamp(p.level + 1, 1, kTopRung); }

double party_winnings(const PartyPlayer& p) {
  if (p.ending) return p.prize_final;
  const LadderEntry* next = ladder_entry(party_next_level(p));
  return next ? next->stop : 0;
}

void party_climb_ended(Module1& m, const GameTally& tally) {
  if (!m.party.on()) return;
  end_climb(m, tally.game.ending, tally.game.rung, tally.game.prize);
}

void store_party_stops(Module1& m, const Clock& clock) {
  for (std::size_t i = 0; i < m.party.players.size(); ++i) {
    const PartyPlayer& p = m.party.players[i];
    if (p.ending || p.turns == 0) continue;
    m.party.turn = i;
    begin_turn(m);
    // Standing before the next question (the level a skip took back comes again), stopping.
    m.level = static_cast<int16_t>(party_next_level(p));
    m.prize_final = party_winnings(p);
    m.status_mark = QuestionOutcome::stopped;
    record_finished_game(m, p.name, tally_game(m, Ending::stop, played_stamp(clock)));
  }
}

}  // namespace ql

#include "bank/party_games.h"

#include <algorithm>

#include "bank/ladder.h"
#include "bank/scoreboard.h"

namespace ql {

int party_next_level(const PartyPlayer& p) { return std::clamp(p.climb.level + 1, 1, kTopRung); }

double party_winnings(const PartyPlayer& p) {
  if (p.ending) return p.climb.prize_final;
  const LadderEntry* next = ladder_entry(party_next_level(p));
  return next ? next->stop : 0;
}

void party_climb_ended(Module1& m, const GameTally& tally) {
  if (!m.party.on()) return;
  m.party.end_climb(m.climb, tally.game.ending, tally.game.rung, tally.game.prize);
}

void end_party_early(Module1& m, const Clock& clock) {
  const std::vector<PartyPlayer> players = m.party.players();
  for (std::size_t i = 0; i < players.size(); ++i) {
    const PartyPlayer& p = players[i];
    if (p.ending) continue;
    m.party.turn_to(i);
    if (p.turns == 0) {
      m.party.end_climb(p.climb, Ending::stop, 0, 0);
      continue;
    }
    m.player_name = m.typed_name = p.name;
    m.climb = p.climb;
    // Standing before the next question (the level a skip took back comes again), stopping.
    m.climb.level = static_cast<int16_t>(party_next_level(p));
    m.climb.prize_final = party_winnings(p);
    m.climb.status_mark = QuestionOutcome::stopped;
    record_finished_game(m, p.name, tally_game(m, Ending::stop, played_stamp(clock)));
  }
}

}  // namespace ql

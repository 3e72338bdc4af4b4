// A party: two to four players on one screen, each climbing a ladder of their own with their own
// six helps, a question at a time in turns. The shared record plays one climb at a time: a turn
// loads its player's climb into it, and the end of the turn keeps the climb back in the party.
// The party owns its lifecycle (gathering the names, adding a player with their pad, starting,
// ending); the screens call it and only read what it holds.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/words.h"
#include "shell/climb.h"
#include "shell/game_facts.h"
#include "shell/outcomes.h"
#include "shell/screen_names.h"

namespace ql {

struct Module1;

inline constexpr std::size_t kPartyMin = 2, kPartyMax = 4;
// Each player's colour, in the order of their turns: on the turn banner, the question screen's
// ladder frame and the party table.
inline constexpr std::array<Color, kPartyMax> kPlayerColours{Color{255, 200, 40}, Color{80, 200, 255},
                                                             Color{255, 110, 170}, Color{120, 230, 100}};

struct PartyPlayer {
  std::string name;
  int pad = -1;   // the gamepad that belongs to this player; -1: none
  int turns = 0;  // turns played to their end (a question answered, skipped or lost)
  Climb climb;    // as the shared record held it at the end of the player's last turn
  // How the climb ended; nothing while it goes on. `rung`: the rungs climbed, and
  // `climb.prize_final` what was taken home, once ended.
  std::optional<Ending> ending;
  int rung = 0;
};

class Party {
 public:
  // --- its lifecycle
  // The name entry takes the players' names, one by one.
  void gather();
  // While gathering: adds `name` (trimmed), with the pad that pressed while it was typed if that
  // pad belongs to no one yet. Why it cannot join when it cannot (party_name_error, in `words`),
  // else empty.
  std::string add_player(std::string_view name, const Language& words);
  // A gamepad pressed: while gathering, it is taken for the name being typed unless it belongs
  // to a player already or another pad was taken first. Otherwise nothing changes.
  void pad_pressed(int pad);
  // The players gathered so far play, the first one first.
  void start();
  // A party of these players (checked names) at once, the first one first.
  void start(const std::vector<std::string>& names);
  // No party any more: every player and climb forgotten.
  void end() { *this = Party{}; }

  // --- its turns
  // The current player's climb, kept at the end of their turn.
  void keep_turn(const Climb& climb);
  // The current player's climb has ended as `ending` says: kept, with the rungs climbed and what
  // the player takes home.
  void end_climb(const Climb& climb, Ending ending, int rung, double prize);
  // The turn passes to the next player, in order, whose climb goes on; false when every climb ended.
  bool pass_turn();
  // The turn goes to the player at `player` (in the order of turns), as the party is ended early.
  void turn_to(std::size_t player) { turn_ = std::min(player, players_.size() - 1); }

  // --- what it holds
  bool on() const { return !players_.empty() && !gathering_; }
  bool gathering() const { return gathering_; }
  const std::vector<PartyPlayer>& players() const { return players_; }
  std::size_t turn() const { return turn_; }
  const PartyPlayer& current() const { return players_.at(turn_); }
  Color colour() const { return kPlayerColours[turn_ % kPlayerColours.size()]; }
  bool all_ended() const;

 private:
  std::vector<PartyPlayer> players_;  // in the order of their turns; none: no party is on
  std::size_t turn_ = 0;              // whose turn it is
  bool gathering_ = false;            // the name entry takes the names (those so far in players_)
  int pad_of_next_ = -1;              // the pad that pressed while the next name was typed
};

// The names of a party as a list "ANA,BIA": two to four names, each trimmed, none empty or too
// long for the scoreboard, no two the same (letter case aside). `error` says what is wrong, in
// English as the command line speaks.
struct PartyNames {
  std::vector<std::string> names;
  std::string error;  // empty: the names are good
};
PartyNames party_names(std::string_view list);
// Checks names already split (the name entry's), as party_names does.
std::string party_names_error(const std::vector<std::string>& names, const Language& words);
// Why `name` cannot join the players so far (empty, too long, taken); empty when it can.
std::string party_name_error(const std::vector<PartyPlayer>& players, std::string_view name, const Language& words);

// Loads the climb of the player whose turn it is into the shared record.
void begin_turn(Module1& m);
// The player after `turn`, in order, whose climb goes on; nothing when every climb has ended.
std::optional<std::size_t> next_turn(const std::vector<PartyPlayer>& players, std::size_t turn);

// What follows a question the player goes on from (answered right or skipped): the next stake
// alone, or in a party the next player's turn.
Next after_question(Module1& m);
// What follows a game that has ended and been stored: the menu alone, in a party the next
// player's turn, or the party table once every climb has ended.
Next after_climb(Module1& m);

// Whether a gamepad's press plays: in a party, not when the pad belongs to another player than
// the one whose turn it is (once every climb has ended, any pad may press). Keyboard, mouse and
// pads of no one always play. Asking changes nothing.
bool pad_may_press(const Party& party, int pad);

// Each player's place, 1 the best, by what they take home; players taking home the same share
// the place (two firsts, then a third).
std::vector<int> party_places(const std::vector<PartyPlayer>& players);

}  // namespace ql

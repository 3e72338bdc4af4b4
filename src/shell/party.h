// A party: two to four players on one screen, each climbing a ladder of their own with their own
// six helps, a question at a time in turns. The shared record plays one climb at a time: a turn
// loads its player's climb into it, and the end of the turn keeps the climb back in the party.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "shell/outcomes.h"
#include "shell/screen_names.h"

namespace ql {

struct Module1;

inline constexpr std::size_t kPartyMin = 2, kPartyMax = 4;
// A name the scoreboard keeps whole (it cuts one of 16 characters or more).
inline constexpr std::size_t kPartyNameLimit = 15;
// Each player's colour, in the order of their turns: on the turn banner, the question screen's
// ladder frame and the party table.
inline constexpr std::array<Color, kPartyMax> kPlayerColours{
    Color{255, 200, 40}, Color{80, 200, 255}, Color{255, 110, 170}, Color{120, 230, 100}};

struct PartyPlayer {
  std::string name;
  int pad = -1;   // the gamepad that belongs to this player; -1: none
  int turns = 0;  // turns played to their end (a question answered, skipped or lost)
  // The climb, as the shared record holds it during the player's turn.
  int16_t level = 0;
  QuestionOutcome status_mark = QuestionOutcome::none;
  double prize_stop = 0, prize_wrong = 0, prize_right = 0, prize_final = 0;
  std::array<int16_t, 6> helps{};  // the helps' used flags, in the order of kHelpRecords
  // How the climb ended; nothing while it goes on. `rung`: the rungs climbed, and `prize_final`
  // what was taken home, once ended.
  std::optional<Ending> ending;
  int rung = 0;
};

struct Party {
  std::vector<PartyPlayer> players;  // in the order of their turns; none: no party is on
  std::size_t turn = 0;              // whose turn it is
  // The name entry is taking the players' names (the names so far in `players`), and the pad
  // that pressed while the next name was made, if it belongs to no one yet.
  bool gathering = false;
  int pad_of_next = -1;

  bool on() const { return !players.empty() && !gathering; }
  const PartyPlayer& current() const { return players.at(turn); }
  PartyPlayer& current() { return players.at(turn); }
  Color colour() const { return kPlayerColours[turn % kPlayerColours.size()]; }
};

// The names of a party as a list "ANA,BIA": two to four names, each trimmed, none empty or too
// long for the scoreboard, no two the same (letter case aside). `error` says what is wrong.
struct PartyNames {
  std::vector<std::string> names;
  std::string error;  // empty: the names are good
};
PartyNames party_names(std::string_view list);
// Checks names already split (the name entry's), as party_names does.
std::string party_names_error(const std::vector<std::string>& names);
// Why `name` cannot join the players so far (empty, too long, taken); empty when it can.
std::string party_name_error(const std::vector<PartyPlayer>& players, std::string_view name);

// A party of these players (checked names) in the shared record; the first plays first.
void start_party(Module1& m, const std::vector<std::string>& names);
// Loads the climb of the player whose turn it is into the shared record.
void begin_turn(Module1& m);
// Keeps the climb in the shared record as the current player's.
void keep_turn(Module1& m);
// The current player's climb has ended: kept, with how it ended, the rungs climbed and what the
// player takes home.
void end_climb(Module1& m, Ending ending, int rung, double prize);
// The turn passes to the next player, in order, whose climb goes on; false when every climb ended.
bool pass_turn(Party& party);

// What follows a question the player goes on from (answered right or skipped): the next stake
// alone, or in a party the next player's turn.
Next after_question(Module1& m);
// What follows a game that has ended and been stored: the menu alone, in a party the next
// player's turn, or the party table once every climb has ended.
Next after_climb(Module1& m);

// A gamepad pressed: on the name entry of a party it goes to the name being made; in a party,
// false when the pad belongs to another player than the one whose turn it is (once every climb
// has ended, any pad may press). Keyboard, mouse and pads of no one always play.
bool pad_may_press(Party& party, int pad);

// Each player's place, 1 the best, by what they take home; players taking home the same share
// the place (two firsts, then a third).
std::vector<int> party_places(const Party& party);

}  // namespace ql

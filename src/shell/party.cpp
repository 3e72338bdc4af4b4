#include "shell/party.h"

#include <algorithm>
#include <cctype>

#include "platform/text.h"
#include "shell/module1.h"

namespace ql {

namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

PartyNames party_names(std::string_view list) {
  PartyNames out;
  for (;;) {
    const std::size_t comma = list.find(',');
    out.names.emplace_back(trim_blanks(list.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  out.error = party_names_error(out.names, kEnglish);
  return out;
}

std::string party_name_error(const std::vector<PartyPlayer>& players, std::string_view name, const Language& words) {
  name = trim_blanks(name);
  if (name.empty()) return std::string(words(Word::party_name_needed));
  if (name.size() > kNameLetters) return fill(words(Word::party_name_too_long), {name, std::to_string(kNameLetters)});
  for (const PartyPlayer& p : players) {
    if (upper(p.name) == upper(name)) return fill(words(Word::party_name_taken), {name});
  }
  return {};
}

std::string party_names_error(const std::vector<std::string>& names, const Language& words) {
  if (names.size() < kPartyMin || names.size() > kPartyMax) return std::string(words(Word::party_size));
  std::vector<PartyPlayer> so_far;
  for (const std::string& name : names) {
    if (std::string error = party_name_error(so_far, name, words); !error.empty()) return error;
    so_far.push_back(PartyPlayer{.name = std::string(trim_blanks(name))});
  }
  return {};
}

void Party::gather() {
  *this = Party{};
  gathering_ = true;
}

std::string Party::add_player(std::string_view name, const Language& words) {
  if (std::string error = party_name_error(players_, name, words); !error.empty()) return error;
  players_.push_back(PartyPlayer{.name = std::string(trim_blanks(name)), .pad = pad_of_next_});
  pad_of_next_ = -1;
  return {};
}

void Party::pad_pressed(int pad) {
  if (!gathering_ || pad < 0 || pad_of_next_ >= 0) return;
  const bool owned = std::any_of(players_.begin(), players_.end(), [&](const PartyPlayer& p) { return p.pad == pad; });
  if (!owned) pad_of_next_ = pad;
}

void Party::start() {
  gathering_ = false;
  pad_of_next_ = -1;
  turn_ = 0;
}

void Party::start(const std::vector<std::string>& names) {
  *this = Party{};
  for (const std::string& name : names) players_.push_back(PartyPlayer{.name = std::string(trim_blanks(name))});
}

void Party::keep_turn(const Climb& climb) {
  PartyPlayer& p = players_.at(turn_);
  ++p.turns;
  p.climb = climb;
}

void Party::end_climb(const Climb& climb, Ending ending, int rung, double prize) {
  keep_turn(climb);
  PartyPlayer& p = players_.at(turn_);
  p.ending = ending;
  p.rung = rung;
  p.climb.prize_final = prize;
}

bool Party::pass_turn() {
  const std::optional<std::size_t> next = next_turn(players_, turn_);
  if (next) turn_ = *next;
  return next.has_value();
}

bool Party::all_ended() const {
  return std::all_of(players_.begin(), players_.end(), [](const PartyPlayer& p) { return p.ending.has_value(); });
}

void begin_turn(Module1& m) {
  const PartyPlayer& p = m.party.current();
  m.player_name = m.typed_name = p.name;
  m.climb = p.climb;
  m.answer_chosen = false;
}

std::optional<std::size_t> next_turn(const std::vector<PartyPlayer>& players, std::size_t turn) {
  const std::size_t count = players.size();
  for (std::size_t step = 1; step <= count; ++step) {
    const std::size_t next = (turn + step) % count;
    if (!players[next].ending) return next;
  }
  return std::nullopt;
}

Next after_question(Module1& m) {
  if (!m.party.on()) return Next::stake;
  m.party.keep_turn(m.climb);
  m.party.pass_turn();
  return Next::turn;
}

Next after_climb(Module1& m) {
  if (!m.party.on()) return Next::menu;
  return m.party.pass_turn() ? Next::turn : Next::party_table;
}

bool pad_may_press(const Party& party, int pad) {
  if (pad < 0 || !party.on()) return true;
  const auto& players = party.players();
  const auto owner = std::find_if(players.begin(), players.end(), [&](const PartyPlayer& p) { return p.pad == pad; });
  if (owner == players.end()) return true;
  return party.all_ended() || &*owner == &party.current();
}

std::vector<int> party_places(const std::vector<PartyPlayer>& players) {
  std::vector<int> places;
  for (const PartyPlayer& p : players) {
    const auto better = std::count_if(players.begin(), players.end(),
                                      [&](const PartyPlayer& q) { return q.climb.prize_final > p.climb.prize_final; });
    places.push_back(static_cast<int>(better) + 1);
  }
  return places;
}

}  // namespace ql

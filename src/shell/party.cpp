#include "shell/party.h"

#include <algorithm>
#include <cctype>

#include "platform/text.h"
#include "shell/helps.h"
#include "shell/module1.h"

namespace ql {

static_assert(std::tuple_size_v<decltype(PartyPlayer::helps)> == kHelpRecords.size(),
              "a player keeps a flag for every help");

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
  out.error = party_names_error(out.names);
  return out;
}

std::string party_name_error(const std::vector<PartyPlayer>& players, std::string_view name) {
  name = trim_blanks(name);
  if (name.empty()) return "every player needs a name";
  if (name.size() > kPartyNameLimit) {
    return std::string(name) + " is too long for the scoreboard (" + std::to_string(kPartyNameLimit) +
           " letters at most)";
  }
  for (const PartyPlayer& p : players) {
    if (upper(p.name) == upper(name)) return "two players cannot both be called " + std::string(name);
  }
  return {};
}

std::string party_names_error(const std::vector<std::string>& names) {
  if (names.size() < kPartyMin || names.size() > kPartyMax) return "a party has two to four players";
  std::vector<PartyPlayer> so_far;
  for (const std::string& name : names) {
    if (std::string error = party_name_error(so_far, name); !error.empty()) return error;
    so_far.push_back(PartyPlayer{.name = std::string(trim_blanks(name))});
  }
  return {};
}

void start_party(Module1& m, const std::vector<std::string>& names) {
  m.party = Party{};
  for (const std::string& name : names) m.party.players.push_back(PartyPlayer{.name = std::string(trim_blanks(name))});
}

// Each part of a climb as the shared record holds it and as the party keeps it, handed to
// `copy(in_record, kept)`.
template <class Copy>
void each_climb_part(Module1& m, PartyPlayer& p, Copy copy) {
  copy(m.level, p.level);
  copy(m.status_mark, p.status_mark);
  copy(m.prize_stop, p.prize_stop);
  copy(m.prize_wrong, p.prize_wrong);
  copy(m.prize_right, p.prize_right);
  copy(m.prize_final, p.prize_final);
  for (std::size_t i = 0; i < kHelpRecords.size(); ++i) copy(m.*kHelpRecords[i].used, p.helps[i]);
}

void begin_turn(Module1& m) {
  PartyPlayer& p = m.party.current();
  m.player_name = m.typed_name = p.name;
  each_climb_part(m, p, [](auto& in_record, const auto& kept) { in_record = kept; });
  m.answer_chosen = false;
}

void keep_turn(Module1& m) {
  PartyPlayer& p = m.party.current();
  ++p.turns;
  each_climb_part(m, p, [](const auto& in_record, auto& kept) { kept = in_record; });
}

void end_climb(Module1& m, Ending ending, int rung, double prize) {
  keep_turn(m);
  PartyPlayer& p = m.party.current();
  p.ending = ending;
  p.rung = rung;
  p.prize_final = prize;
}

bool pass_turn(Party& party) {
  const std::size_t count = party.players.size();
  for (std::size_t step = 1; step <= count; ++step) {
    const std::size_t next = (party.turn + step) % count;
    if (!party.players[next].ending) {
      party.turn = next;
      return true;
    }
  }
  return false;
}

Next after_question(Module1& m) {
  if (!m.party.on()) return Next::stake;
  keep_turn(m);
  pass_turn(m.party);
  return Next::turn;
}

Next after_climb(Module1& m) {
  if (!m.party.on()) return Next::menu;
  return pass_turn(m.party) ? Next::turn : Next::party_table;
}

bool pad_may_press(Party& party, int pad) {
  if (pad < 0) return true;
  const auto owner = std::find_if(party.players.begin(), party.players.end(),
                                  [&](const PartyPlayer& p) { return p.pad == pad; });
  if (party.gathering) {
    if (owner == party.players.end() && party.pad_of_next < 0) party.pad_of_next = pad;
    return true;
  }
  if (!party.on() || owner == party.players.end()) return true;
  const bool all_ended = std::all_of(party.players.begin(), party.players.end(),
                                     [](const PartyPlayer& p) { return p.ending.has_value(); });
  return all_ended || &*owner == &party.current();
}

std::vector<int> party_places(const Party& party) {
  std::vector<int> places;
  for (const PartyPlayer& p : party.players) {
    const auto better = std::count_if(party.players.begin(), party.players.end(),
                                      [&](const PartyPlayer& q) { return q.prize_final > p.prize_final; });
    places.push_back(static_cast<int>(better) + 1);
  }
  return places;
}

}  // namespace ql

#include "screens/festa.h"

#include <algorithm>
#include <numeric>

#include "bank/ladder.h"
#include "screens/festa_layout.h"

namespace ql {

namespace L = layout::festa;

FESTA::FESTA(Context& context) : Screen(context, screen::FESTA) {
  background = std::string(L::kBackground);
  controls = L::controls();
  players = {{"SOM"}};
}

void FESTA::on_activate() {
  const Party& party = m.party;
  const std::vector<int> places = party_places(party.players());
  // Best first; players sharing a place in the order of their turns.
  std::vector<std::size_t> order(party.players().size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return places[a] < places[b]; });
  std::vector<std::string> winners;
  for (std::size_t row = 0; row < order.size() && row < kPartyMax; ++row) {
    const std::size_t i = order[row];
    const PartyPlayer& p = party.players()[i];
    const int r = static_cast<int>(row);
    const auto set = [&](std::string_view column, std::string caption) {
      Control& c = ctl(column, r);
      c.caption = std::move(caption);
      c.visible = true;
      return &c;
    };
    set("LUGAR", std::to_string(places[i]));
    set("NOME", p.name)->fore = kPlayerColours[i];
    set("DEGRAU", std::to_string(p.rung));
    set("PREMIO", amount_text(p.climb.prize_final));
    set("FIM", std::string(word(p.ending ? ending_row(*p.ending).said : Word::ended_none)));
    if (places[i] == 1) winners.push_back(p.name);
  }
  std::string line;
  for (std::size_t w = 0; w < winners.size(); ++w) {
    if (w > 0) line += w + 1 == winners.size() ? std::string(word(Word::winners_and)) : ", ";
    line += winners[w];
  }
  const double best = order.empty() ? 0 : party.players()[order.front()].climb.prize_final;
  if (best == 0)
    line = word(Word::no_winner);
  else
    line = fill(word(winners.size() == 1 ? Word::winner : Word::winners), {line, amount_text(best)});
  ctl("VENCEDOR").caption = line;
  ctx.trace.line("caption", line);
  if (sounds_on(m)) play("SOM", std::string(L::kFanfare));
}

void FESTA::on_click(Control& c) {
  if (c.name != "VOLTAR") return;
  click_sound();
  m.party.end();
  hand_over(screen::TELAPRI);
}

std::span<const KeyBinding> FESTA::keys() const { return L::kKeys; }
std::span<const FocusEntry> FESTA::focus_order() const { return L::kFocus; }

}  // namespace ql

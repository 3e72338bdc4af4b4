#include "screens/estat.h"

#include <algorithm>

#include "bank/scoreboard.h"
#include "platform/report.h"
#include "screens/estat_layout.h"

namespace ql {

namespace L = layout::estat;

ESTAT::ESTAT(Context& context) : Screen(context, screen::ESTAT) {
  background = std::string(L::kBackground);
  back_color = colors::kBlack;
  controls = L::controls(*m.language);
}

void ESTAT::on_activate() {
  players_.clear();
  at_ = 0;
  unreadable_ = false;
  if (m.param_db) {
    try {
      // Every stored player, best first; the one who played last shown first.
      players_ = stats_players(*m.param_db);
      std::string player = m.player_name;
      fit_board_name(player);
      if (const auto it = std::find(players_.begin(), players_.end(), player); it != players_.end())
        at_ = static_cast<std::size_t>(it - players_.begin());
    } catch (const std::exception& e) {
      report_error("the statistics could not be read", e);
      unreadable_ = true;
    }
  }
  for (const char* arrow : {"ANTERIOR", "PROXIMO"}) ctl(arrow).visible = players_.size() > 1;
  show_player();
}

// The figures of the player at at_, or why there are none.
void ESTAT::show_player() {
  for (const char* name : {"ITEM", "VALOR", "BARRA", "TAXA", "TAXA_TEXTO"})
    for (Control& c : controls)
      if (c.name == name) c.visible = false;
  Control& name = ctl("JOGADOR");
  name.visible = true;
  name.caption = std::string(word(unreadable_ ? Word::stats_unreadable : Word::stats_none));
  if (players_.empty()) return;
  try {
    if (const auto stats = read_stats(*m.param_db, players_[at_])) show(*stats);
  } catch (const std::exception& e) {
    report_error("the statistics of " + players_[at_] + " could not be read", e);
    name.caption =
        fill(word(Word::stats_player_of), {players_[at_], std::to_string(at_ + 1), std::to_string(players_.size())});
    ctl("ITEM", 0).caption = std::string(word(Word::stats_unreadable));
    ctl("ITEM", 0).visible = true;
  }
}

void ESTAT::show(const PlayerStats& stats) {
  ctl("JOGADOR").caption =
      players_.size() > 1
          ? fill(word(Word::stats_player_of), {stats.name, std::to_string(at_ + 1), std::to_string(players_.size())})
          : stats.name;
  const auto lines = stats_lines(stats, *m.language);
  for (int i = 0; i < kStatsLines && i < static_cast<int>(lines.size()); ++i) {
    Control& what = ctl("ITEM", i);
    Control& value = ctl("VALOR", i);
    what.caption = lines[static_cast<std::size_t>(i)].what;
    value.caption = lines[static_cast<std::size_t>(i)].value;
    what.visible = value.visible = true;
  }
  show_chart(stats);
  show_rates(stats);
}

void ESTAT::show_chart(const PlayerStats& stats) {
  const int shown = std::min(static_cast<int>(stats.recent.size()), kRecentGames);
  const std::size_t first = stats.recent.size() - static_cast<std::size_t>(shown);
  for (int k = 0; k < shown; ++k) {
    const RecentGame& game = stats.recent[first + static_cast<std::size_t>(k)];
    Control& bar = ctl("BARRA", k);
    bar.rect = L::bar(k, game.rung);
    bar.back = ending_row(game.ending).colour;
    bar.visible = true;
  }
}

void ESTAT::show_rates(const PlayerStats& stats) {
  for (int c = 0; c < 4; ++c) {
    const int right = stats.right[static_cast<std::size_t>(c)];
    const int asked = stats.asked[static_cast<std::size_t>(c)];
    Control& text = ctl("TAXA_TEXTO", c);
    text.caption = std::to_string(right) + "/" + std::to_string(asked) + "  " + answer_rate(right, asked);
    text.visible = true;
    if (asked <= 0 || right <= 0) continue;
    Control& bar = ctl("TAXA", c);
    bar.rect = L::track(c);
    bar.rect.w = std::max(1, L::kTrackWidth * std::min(right, asked) / asked);
    bar.visible = true;
  }
}

void ESTAT::on_click(Control& c) {
  if ((c.name == "ANTERIOR" || c.name == "PROXIMO") && players_.size() > 1) {
    click_sound();
    at_ = (at_ + (c.name == "PROXIMO" ? 1 : players_.size() - 1)) % players_.size();
    ctx.trace.line("player", players_[at_]);
    show_player();
    return;
  }
  if (c.name != "VOLTAR") return;
  click_sound();
  hand_over(screen::TELAPRI);
}

std::span<const KeyBinding> ESTAT::keys() const { return L::kKeys; }
std::span<const FocusEntry> ESTAT::focus_order() const { return L::kFocus; }

}  // namespace ql

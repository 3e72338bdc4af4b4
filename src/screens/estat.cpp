#include "screens/estat.h"

#include "bank/scoreboard.h"
#include "platform/report.h"
#include "screens/estat_layout.h"

namespace ql {

namespace L = layout::estat;

ESTAT::ESTAT(Context& context) : Screen(context, screen::ESTAT) {
  background = std::string(L::kBackground);
  back_color = colors::kBlack;
  controls = L::controls();
}

void ESTAT::on_activate() {
  Control& name = ctl("JOGADOR");
  name.visible = true;
  name.caption = std::string(word(Word::stats_none));
  if (const auto stats = figures()) show(*stats);
}

std::optional<PlayerStats> ESTAT::figures() {
  if (!m.param_db) return std::nullopt;
  try {
    std::string player = m.player_name;
    fit_board_name(player);
    if (!player.empty()) {
      if (auto stats = read_stats(*m.param_db, player)) return stats;
    }
    if (const auto best = best_player(*m.param_db)) return read_stats(*m.param_db, *best);
  } catch (const std::exception& e) {
    report_error("the statistics could not be read", e);
    ctl("JOGADOR").caption = std::string(word(Word::stats_unreadable));
  }
  return std::nullopt;
}

void ESTAT::show(const PlayerStats& stats) {
  ctl("JOGADOR").caption = stats.name;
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
  if (c.name != "VOLTAR") return;
  click_sound();
  hand_over(screen::TELAPRI);
}

std::span<const KeyBinding> ESTAT::keys() const { return L::kKeys; }
std::span<const FocusEntry> ESTAT::focus_order() const { return L::kFocus; }

}  // namespace ql

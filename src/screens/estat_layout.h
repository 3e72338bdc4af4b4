// ESTAT: the player's statistics. On the drawn background: the figures panel on the left (the
// player's name, then a line per figure), the chart of the rungs reached in the last games at the
// top right, the right-answer rate of each class at the bottom right, and the menu button.
#pragma once

#include <array>
#include <string>

#include "bank/stats.h"
#include "screens/layout.h"

namespace ql::layout::estat {

inline constexpr std::string_view kBackground = "\\img\\estat.jpg";

// The figures panel: the name, then kStatsLines lines of a "what" and a "value" label.
inline constexpr Rect kFiguresPanel{20, 80, 310, 340};
// The name, with a button either side of it to the player before and after (best first).
inline constexpr Rect kName{62, 86, 226, 26};
inline constexpr Rect kPrevious{34, 86, 26, 26}, kNext{290, 86, 26, 26};
inline constexpr std::array<double, 3> kPlayerSizes{14, 12, 10.5};
inline constexpr int kLinesTop = 118, kLineStep = 23, kLineHeight = 20;
inline constexpr int kWhatLeft = 34, kWhatWidth = 142, kValueLeft = 178, kValueWidth = 142;

// The chart: a bar per recent game, oldest on the left, its height the rung reached.
inline constexpr Rect kChartPanel{344, 80, 276, 200};
inline constexpr Rect kPlot{374, 112, 232, 144};  // the top rung at the top, no rung at the bottom
inline constexpr int kBarSlot = kPlot.w / kRecentGames, kBarWidth = kBarSlot - 3;
inline constexpr int kBarMinHeight = 2;  // a game lost on the first question still shows
static_assert(kBarSlot * kRecentGames <= kPlot.w, "the bars fit the plot");
// A bar's colour tells how its game ended (kEndings).
inline constexpr int kLegendTop = 262;

// The rate of each class: a track with the letter left of it, the bar over it, the figures right.
inline constexpr Rect kRatesPanel{344, 290, 276, 130};
inline constexpr int kRatesTop = 318, kRateStep = 24, kRateHeight = 14;
inline constexpr int kTrackLeft = 380, kTrackWidth = 140, kRateTextLeft = 526, kRateTextWidth = 90;
inline constexpr Color kRateColor{111, 214, 255};

inline constexpr Rect kBack{270, 428, 100, 44};  // the menu button, drawn on the background

inline constexpr int line_top(int line) { return kLinesTop + line * kLineStep; }
inline constexpr int rate_top(int cls) { return kRatesTop + cls * kRateStep; }
inline constexpr Rect track(int cls) { return {kTrackLeft, rate_top(cls), kTrackWidth, kRateHeight}; }
// The slot of bar `k` (0 the oldest of the games shown), at its full height.
inline constexpr Rect bar_slot(int k) { return {kPlot.x + k * kBarSlot + 1, kPlot.y, kBarWidth, kPlot.h}; }
// The bar of a game that reached `rung`.
inline constexpr Rect bar(int k, int rung) {
  const Rect slot = bar_slot(k);
  const int h = rung <= 0 ? kBarMinHeight : slot.h * rung / kTopRung;
  return {slot.x, slot.y + slot.h - h, slot.w, h};
}

// Keys beside the mouse.
inline constexpr std::array<KeyBinding, 3> kKeys{{
    {KeyCode::Escape, 0, "VOLTAR", -1, Word::key_menu},
    {KeyCode::Left, 0, "ANTERIOR", -1, Word::key_other_player},
    {KeyCode::Right, 0, "PROXIMO"},
}};

inline std::vector<Control> controls(const Language& words) {
  const Font line_font{"Arial", 9.75, true};
  const auto label = [](std::string name, int index, Rect r, Font f, Color fore, Align align = Align::Left) {
    return Control{.kind = ControlKind::Label,
                   .name = std::move(name),
                   .index = index,
                   .rect = r,
                   .visible = false,
                   .click_through = true,
                   .font = std::move(f),
                   .fore = fore,
                   .align = align,
                   .wrap = false};
  };
  const auto block = [](std::string name, int index, Rect r, Color colour) {
    return Control{.kind = ControlKind::Label,
                   .name = std::move(name),
                   .index = index,
                   .rect = r,
                   .visible = false,
                   .click_through = true,
                   .back = colour,
                   .transparent = false};
  };
  std::vector<Control> table;
  table.push_back(label("JOGADOR", -1, kName, {"Comic Sans MS", 14, true}, {255, 240, 168}, Align::Center));
  table.back().fit = {kPlayerSizes, 1};
  for (const auto& [name, rect, says] :
       {std::tuple{"ANTERIOR", kPrevious, Word::stats_previous}, std::tuple{"PROXIMO", kNext, Word::stats_next}}) {
    Control arrow = label(name, -1, rect, {"Arial", 14, true}, {255, 240, 168}, Align::Center);
    arrow.caption = std::string(words(says));
    arrow.click_through = false;
    arrow.hand = true;
    table.push_back(std::move(arrow));
  }
  for (int i = 0; i < kStatsLines; ++i) {
    table.push_back(label("ITEM", i, {kWhatLeft, line_top(i), kWhatWidth, kLineHeight}, line_font, {255, 246, 220}));
    table.push_back(label("VALOR", i, {kValueLeft, line_top(i), kValueWidth, kLineHeight}, line_font, {255, 230, 120},
                          Align::Right));
  }
  for (int k = 0; k < kRecentGames; ++k) table.push_back(block("BARRA", k, bar_slot(k), kEndings[0].colour));
  for (int c = 0; c < 4; ++c) {
    table.push_back(block("TAXA", c, track(c), kRateColor));
    table.push_back(label("TAXA_TEXTO", c, {kRateTextLeft, rate_top(c) - 1, kRateTextWidth, kLineHeight},
                          {"Arial", 9, true}, {255, 246, 220}));
  }
  table.push_back(zone("VOLTAR", kBack));
  return table;
}

// Where the focus stops: the player before and after, and the button back to the menu.
inline constexpr std::array<FocusEntry, 3> kFocus{{{"ANTERIOR"}, {"PROXIMO"}, {"VOLTAR"}}};

}  // namespace ql::layout::estat

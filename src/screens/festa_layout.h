// FESTA: the party table. On the drawn background: the title, the winner's line, the table's
// panel with its column heads and a row per player, and the menu button.
#pragma once

#include <array>
#include <string>

#include "screens/layout.h"
#include "shell/party.h"

namespace ql::layout::festa {

inline constexpr std::string_view kBackground = "\\img\\festa.jpg";
inline constexpr std::string_view kFanfare = "\\sons\\FESTA.wav";

inline constexpr Rect kWinner{40, 80, 560, 40};
inline constexpr Rect kTable{30, 130, 580, 236};
inline constexpr int kHeadTop = 140, kRowTop = 180, kRowStep = 44, kRowHeight = 34;
// The columns: place, player, rung, prize, how the climb ended.
struct Column {
  std::string_view name;  // the row's label in this column
  Word head;              // written on the background
  int left, width;
};
inline constexpr std::array<Column, 5> kColumns{{
    {"LUGAR", Word::art_head_place, 40, 60},
    {"NOME", Word::art_head_player, 104, 190},
    {"DEGRAU", Word::art_head_rung, 298, 60},
    {"PREMIO", Word::art_head_prize, 362, 110},
    {"FIM", Word::art_head_ended_by, 476, 126},
}};
inline constexpr Rect kBack{270, 400, 100, 44};  // the menu button, drawn on the background

inline constexpr Rect cell(std::size_t column, int row) {
  return {kColumns[column].left, kRowTop + row * kRowStep, kColumns[column].width, kRowHeight};
}

inline constexpr std::array<KeyBinding, 2> kKeys{{
    {KeyCode::Enter, 0, "VOLTAR", -1, Word::key_menu},
    {KeyCode::Escape, 0, "VOLTAR", -1, Word::key_menu},
}};

inline std::vector<Control> controls() {
  std::vector<Control> table{Control{.kind = ControlKind::Label,
                                     .name = "VENCEDOR",
                                     .rect = kWinner,
                                     .click_through = true,
                                     .font = {"Comic Sans MS", 18, true},
                                     .fore = {255, 240, 168},
                                     .align = Align::Center,
                                     .wrap = false}};
  for (int row = 0; row < static_cast<int>(kPartyMax); ++row) {
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      const bool name = kColumns[c].name == "NOME";
      table.push_back(Control{.kind = ControlKind::Label,
                              .name = std::string(kColumns[c].name),
                              .index = row,
                              .rect = cell(c, row),
                              .visible = false,
                              .click_through = true,
                              .font = {name ? "Comic Sans MS" : "Arial", name ? 15.75 : 12, true},
                              .fore = {255, 246, 220},
                              .align = name ? Align::Left : Align::Center,
                              .wrap = false});
    }
  }
  table.push_back(zone("VOLTAR", kBack));
  return table;
}

inline constexpr std::array<FocusEntry, 1> kFocus{{{"VOLTAR"}}};

}  // namespace ql::layout::festa

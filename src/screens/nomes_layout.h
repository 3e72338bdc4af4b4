// NOMES: the name entry. The background shows the field's caption and the three buttons; the
// controls are the name field, the zones over the buttons and their pressed pictures.
#pragma once

#include <array>

#include "bank/scoreboard.h"
#include "screens/layout.h"

namespace ql::layout::nomes {

inline constexpr std::string_view kBackground = "\\img\\nome.jpg";
inline constexpr std::string_view kWelcome = "\\audios\\nome.wav";
inline constexpr std::string_view kKeySound = "\\sons\\letra.wav";
inline constexpr std::string_view kGoodLuck = "\\audios\\BOASORTE.WAV";
// A name has at most the letters the scoreboard and the statistics keep.
inline constexpr std::size_t kMaxLetters = kNameLetters;
// The name is written as large as it fits the field, down to a size that holds its widest letters.
inline constexpr std::array<double, 4> kFieldSizes{18, 15.75, 14, 12};

struct Button {
  std::string_view zone;
  std::string_view image;    // the pressed-look picture control
  std::string_view pressed;  // its picture
  std::string_view step;
};
inline constexpr std::array<Button, 3> kButtons{{
    {"ENTRAR", "Image3", "\\img\\bt_nm_0.JPG", "BOTAO ENTRAR"},
    {"SAIR", "Image2", "\\img\\bt_nm_1.jpg", "BOTAO SAIR"},
    {"VOLTAR", "Image1", "\\img\\bt_nm_2.jpg", "BOTAO VOLTAR"},
}};

// The on-screen letters, for a player with a pad: a row of keys A to Z and one that takes the
// last letter back, along the bottom of the screen.
inline constexpr std::string_view kLetterKey = "LETRA";  // index 0 is A
inline constexpr std::string_view kBackKey = "APAGAR";
inline constexpr int kLetters = 26;
inline constexpr Rect kFirstKey{10, 450, 21, 22};
inline constexpr int kKeyStep = 23;  // from one key's left edge to the next

// A party's names so far, right of the field and above ENTER.
inline constexpr Rect kPartyNames{372, 200, 258, 150};
inline constexpr int kPartyNamesMargin = 10;  // the text keeps off the panel's edges

// Keys beside the mouse, each pressing its control.
inline constexpr std::array<KeyBinding, 2> kKeys{{
    {KeyCode::Enter, 0, "ENTRAR"},
    {KeyCode::Escape, 0, "VOLTAR"},
}};

inline std::vector<Control> controls() {
  const auto pressed = [](const char* name, Rect r) {
    return Control{.kind = ControlKind::Picture, .name = name, .rect = r, .visible = false, .click_through = true};
  };
  const auto key = [](std::string_view name, int index, int place, std::string caption) {
    return Control{.kind = ControlKind::Label,
                   .name = std::string(name),
                   .index = index,
                   .rect = {kFirstKey.x + place * kKeyStep, kFirstKey.y, kFirstKey.w, kFirstKey.h},
                   .hand = true,
                   .caption = std::move(caption),
                   .font = {"Arial", 11.25, true},
                   .fore = {255, 240, 168},
                   .back = {44, 26, 110},
                   .transparent = false,
                   .align = Align::Center};
  };
  std::vector<Control> table{
      pressed("Image3", {423, 351, 105, 100}),
      pressed("Image1", {118, 341, 105, 106}),
      pressed("Image2", {273, 267, 108, 104}),
      Control{.kind = ControlKind::FxLabel,
              .name = "campo_nome",
              .rect = {24, 200, 320, 36},
              .visible = false,
              .click_through = true,
              .font = {"Comic Sans MS", 18, true},
              .fore = {255, 240, 168},
              .align = Align::Center,
              .wrap = false,
              .fit = {kFieldSizes, 4},
              .effect = 3},
      // In a party: the players' names so far and what Enter does, on a panel of their own.
      Control{.kind = ControlKind::Label,
              .name = "FESTA_PAINEL",
              .rect = kPartyNames,
              .visible = false,
              .click_through = true,
              .back = {13, 22, 96},
              .transparent = false},
      Control{.kind = ControlKind::Label,
              .name = "FESTA_NOMES",
              .rect = inset(kPartyNames, kPartyNamesMargin),
              .visible = false,
              .click_through = true,
              .font = {"Arial", 11.25, true},
              .fore = {255, 240, 168}},
      zone("ENTRAR", {440, 376, 71, 59}),
      zone("VOLTAR", {136, 360, 69, 68}),
      zone("SAIR", {296, 288, 62, 62}),
  };
  for (int i = 0; i < kLetters; ++i) table.push_back(key(kLetterKey, i, i, std::string(1, static_cast<char>('A' + i))));
  table.push_back(key(kBackKey, -1, kLetters, "\u2190"));
  return table;
}

// Where the focus stops, in order: the letters, the key that takes one back, then the buttons.
inline constexpr auto kFocus = [] {
  std::array<FocusEntry, kLetters + 4> order{};
  for (int i = 0; i < kLetters; ++i) order[static_cast<std::size_t>(i)] = {kLetterKey, i};
  order[kLetters] = {kBackKey};
  order[kLetters + 1] = {"ENTRAR"};
  order[kLetters + 2] = {"VOLTAR"};
  order[kLetters + 3] = {"SAIR"};
  return order;
}();

}  // namespace ql::layout::nomes

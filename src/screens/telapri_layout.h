// TELAPRI: the main menu's background with three buttons drawn on it, the click zones over them
// and the pressed pictures that show, with their effect, when one is clicked.
#pragma once

#include <array>
#include <string>

#include "screens/layout.h"

namespace ql::layout::telapri {

inline constexpr std::string_view kBackground = "\\img\\menu.jpg";
inline constexpr std::string_view kIcon = "\\img\\icone.jpg";
inline constexpr std::string_view kTheme = "\\audios\\tema.wav";
// A notice about the stores: between the statistics line and the keys' hint.
constexpr Rect kNoticePlace{0, 416, kScreenWidth, 34};

struct Button {
  std::string_view zone;
  std::string_view effect_image;
  std::string_view pressed;  // the pressed picture
  std::string_view step;
};
inline constexpr std::array<Button, 3> kButtons{{
    {"JOGAR", "FXJOGAR", "\\img\\bt_mn_0.jpg", "BOTAO JOGAR"},
    {"REGRAS", "FXREGRAS", "\\img\\bt_mn_1.jpg", "BOTAO REGRAS"},
    {"SAIR", "FXSAIR", "\\img\\bt_mn_2.jpg", "BOTAO SAIR"},
}};

// Keys beside the mouse, each pressing its control.
inline constexpr std::array<KeyBinding, 8> kKeys{{
    {KeyCode::Letter, 'P', "JOGAR", -1, Word::key_play},
    {KeyCode::Letter, 'R', "REGRAS", -1, Word::key_rules},
    {KeyCode::Letter, 'Q', "PACOTE", -1, Word::key_questions},
    {KeyCode::Letter, 'T', "RITMO", -1, Word::key_pace},
    {KeyCode::Letter, 'A', "LEITURA", -1, Word::key_answers_read},
    {KeyCode::Letter, 'S', "ESTAT", -1, Word::key_statistics},
    {KeyCode::Letter, 'F', "FESTA", -1, Word::key_party},
    {KeyCode::Escape, 0, "SAIR", -1, Word::key_exit},
}};

// The hint line under the drawn instructions: the keys above, and the window key every screen
// knows.
inline std::string keys_hint(const Language& words = kEnglish) {
  std::string hint(words(Word::menu_keys));
  for (const KeyBinding& k : kKeys) hint += " " + key_name(k) + " " + std::string(words(*k.says)) + "  \u00b7 ";
  return hint + " M " + std::string(words(Word::key_mute)) + "  \u00b7  F11 " + std::string(words(Word::key_window));
}

// Back to front: the pressed pictures lie under the (invisible) zones, which keep the clicks.
inline std::vector<Control> controls(const Language& words = kEnglish) {
  const auto pressed = [](const char* name, Rect r) {
    return Control{.kind = ControlKind::FxImage, .name = name, .rect = r, .visible = false, .click_through = true};
  };
  return {
      pressed("FXJOGAR", {428, 108, 97, 89}),
      pressed("FXREGRAS", {124, 100, 96, 77}),
      pressed("FXSAIR", {286, 21, 94, 84}),
      Control{.kind = ControlKind::Picture,
              .name = "Image1",
              .rect = {304, 320, 32, 32},
              .click_through = true,
              .picture = std::string(kIcon)},
      // The keys that stand for the buttons, under the drawn instructions.
      Control{.kind = ControlKind::Label,
              .name = "TECLAS",
              .rect = {0, 450, 640, 18},
              .click_through = true,
              .caption = keys_hint(words),
              .font = {"Arial", 8.25, false},
              .fore = {200, 190, 235},
              .align = Align::Center},
      // The question pack that will be played; a click switches to the next one.
      Control{.kind = ControlKind::Label,
              .name = "PACOTE",
              .rect = {170, 358, 300, 20},
              .hand = true,
              .caption = std::string(words(Word::menu_questions)),
              .font = {"Arial", 9.75, true},
              .fore = {255, 230, 120},
              .align = Align::Center},
      // The pace of the games: the show's or quick; and whether the answers are read aloud. A
      // click switches either.
      Control{.kind = ControlKind::Label,
              .name = "RITMO",
              .rect = {150, 379, 160, 18},
              .hand = true,
              .caption = std::string(words(Word::menu_pace)),
              .font = {"Arial", 9.75, true},
              .fore = {255, 230, 120},
              .align = Align::Right},
      Control{.kind = ControlKind::Label,
              .name = "LEITURA",
              .rect = {330, 379, 160, 18},
              .hand = true,
              .caption = std::string(words(Word::menu_answers_read)),
              .font = {"Arial", 9.75, true},
              .fore = {255, 230, 120},
              .align = Align::Left},
      // The player's statistics, and a party of two to four players.
      Control{.kind = ControlKind::Label,
              .name = "ESTAT",
              .rect = {150, 398, 160, 18},
              .hand = true,
              .caption = std::string(words(Word::menu_statistics)),
              .font = {"Arial", 9.75, true},
              .fore = {111, 214, 255},
              .align = Align::Right},
      Control{.kind = ControlKind::Label,
              .name = "FESTA",
              .rect = {330, 398, 160, 18},
              .hand = true,
              .caption = std::string(words(Word::menu_party)),
              .font = {"Arial", 9.75, true},
              .fore = {111, 214, 255},
              .align = Align::Left},
      zone("JOGAR", {440, 120, 73, 65}),
      zone("REGRAS", {136, 110, 72, 57}),
      zone("SAIR", {296, 32, 70, 62}),
  };
}

// Where the focus stops, in order: play, rules, the question pack, the pace, the answers read,
// statistics, a party, exit.
inline constexpr std::array<FocusEntry, 8> kFocus{
    {{"JOGAR"}, {"REGRAS"}, {"PACOTE"}, {"RITMO"}, {"LEITURA"}, {"ESTAT"}, {"FESTA"}, {"SAIR"}}};

}  // namespace ql::layout::telapri

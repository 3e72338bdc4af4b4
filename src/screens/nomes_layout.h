// NOMES: the name entry. The background shows the field's caption and the three buttons; the
// controls are the name field, the zones over the buttons and their pressed pictures.
#pragma once

#include <array>

#include "screens/layout.h"

namespace ql::layout::nomes {

inline constexpr std::string_view kBackground = "\\img\\nome.jpg";
inline constexpr std::string_view kWelcome = "\\audios\\nome.wav";
inline constexpr std::string_view kKeySound = "\\sons\\letra.wav";
inline constexpr std::string_view kGoodLuck = "\\audios\\BOASORTE.WAV";
inline constexpr std::size_t kMaxLetters = 16;
// The name is written as large as it fits the field, down to a size that holds 16 wide letters.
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

// Keys beside the mouse, each pressing its control.
inline constexpr std::array<KeyBinding, 2> kKeys{{
    {KeyCode::Enter, 0, "ENTRAR"},
    {KeyCode::Escape, 0, "VOLTAR"},
}};

inline std::vector<Control> controls() {
  const auto pressed = [](const char* name, Rect r) {
    return Control{.kind = ControlKind::Picture, .name = name, .rect = r, .visible = false, .click_through = true};
  };
  return {
      pressed("Image3", {423, 351, 105, 100}),
      pressed("Image1", {118, 341, 105, 106}),
      pressed("Image2", {273, 267, 108, 104}),
      Control{.kind = ControlKind::FxLabel, .name = "campo_nome", .rect = {24, 200, 320, 36}, .visible = false,
              .click_through = true, .font = {"Comic Sans MS", 18, true}, .fore = {255, 240, 168},
              .align = Align::Center, .wrap = false, .fit = {kFieldSizes, 4}, .effect = 3},
      zone("ENTRAR", {440, 376, 71, 59}),
      zone("VOLTAR", {136, 360, 69, 68}),
      zone("SAIR", {296, 288, 62, 62}),
  };
}

}  // namespace ql::layout::nomes

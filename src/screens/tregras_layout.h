// TREGRAS: six rules pages with exit, previous and next buttons; under each button lies a
// picture of its normal look, which shows when the button's own picture is cleared.
#pragma once

#include <array>
#include <string>

#include "screens/layout.h"

namespace ql::layout::tregras {

inline constexpr int kPages = 6;
// The screen's own first page; every page change loads regra_<n>.jpg.
inline constexpr std::string_view kBackground = "\\img\\regras.jpg";
inline std::string page_picture(int page) { return "\\img\\regra_" + std::to_string(page) + ".jpg"; }
inline std::string pressed_picture(int button) { return "\\img\\bt_aj_" + std::to_string(button) + ".jpg"; }
inline std::string normal_picture(int button) { return "\\img\\bt_aj_normal_" + std::to_string(button) + ".jpg"; }

// botao 0 exit, 1 previous, 2 next.
inline constexpr std::array<Rect, 3> kButtons{{{112, 366, 103, 108}, {282, 328, 92, 81}, {296, 408, 113, 67}}};
// The pages keep their words out of this band, where the buttons lie.
inline constexpr int kTextBottom = 322;

// Keys beside the mouse, each pressing its control.
inline constexpr std::array<KeyBinding, 3> kKeys{{
    {KeyCode::Left, 0, "botao", 1},
    {KeyCode::Right, 0, "botao", 2},
    {KeyCode::Escape, 0, "botao", 0},
}};

inline std::vector<Control> controls() {
  std::vector<Control> table;
  for (int i = 0; i < 3; ++i)
    table.push_back(Control{.kind = ControlKind::Picture,
                            .name = "Image" + std::to_string(i + 1),
                            .rect = kButtons[i],
                            .click_through = true,
                            .picture = normal_picture(i)});
  for (int i = 0; i < 3; ++i)
    table.push_back(Control{.kind = ControlKind::Picture,
                            .name = "botao",
                            .index = i,
                            .rect = kButtons[i],
                            .enabled = false,
                            .hand = true,
                            .picture = normal_picture(i)});
  return table;
}

// Where the focus stops, in order: next, previous, exit.
inline constexpr std::array<FocusEntry, 3> kFocus{{{"botao", 2}, {"botao", 1}, {"botao", 0}}};

}  // namespace ql::layout::tregras

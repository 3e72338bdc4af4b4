// QTGANHOU: the prize picture over the whole screen and the closing video's window.
#pragma once

#include <array>

#include "screens/layout.h"

namespace ql::layout::qtganhou {

inline constexpr int kPictureEffect = 5, kPictureSetting = 4;
// The closing video fills the screen; it is made at this size.
inline constexpr Rect kVideo{0, 0, kScreenWidth, kScreenHeight};

// The prize pictures show the amount alone, on one backdrop. Confetti falls over that backdrop
// above and below the amount (two pictures cut from it) only for the top prize and a stop with
// money; the words say how the game ended, under the amount.
// The top band starts below where a notice about the stores would lie (the screen's default).
inline constexpr Rect kConfettiTop{0, 60, 638, 90};
inline constexpr Rect kConfettiBottom{0, 400, 638, 80};
inline constexpr std::array<std::string_view, 2> kConfetti{"\\img\\confete_1.jpg", "\\img\\confete_2.jpg"};
// The backdrop alone, under the prize picture: while the picture grows in, what lies around it
// is the same backdrop, not black bands.
inline constexpr std::string_view kBackdrop = "\\img\\fundo_premio.jpg";
inline constexpr Rect kEnding{16, 332, 606, 64};

inline std::vector<Control> controls() {
  // The prize pictures are 638 x 481; the screen, and so the picture's place, ends at row 480.
  const auto confetti = [](int index, Rect rect) {
    return Control{.kind = ControlKind::Picture,
                   .name = "CONFETE",
                   .index = index,
                   .rect = rect,
                   .visible = false,
                   .click_through = true,
                   .picture = std::string(kConfetti[static_cast<std::size_t>(index)])};
  };
  return {
      Control{.kind = ControlKind::FxImage,
              .name = "fundo",
              .rect = {0, 0, 638, 480},
              .visible = false,
              .effect = kPictureEffect,
              .effect_setting = kPictureSetting},
      confetti(0, kConfettiTop),
      confetti(1, kConfettiBottom),
      Control{.kind = ControlKind::FxLabel,
              .name = "LEGENDA",
              .rect = kEnding,
              .visible = false,
              .click_through = true,
              .font = {"Comic Sans MS", 20.25, true},
              .align = Align::Center,
              .effect = 3},
      Control{.kind = ControlKind::Video, .name = "animacao", .rect = kVideo, .visible = false},
  };
}

}  // namespace ql::layout::qtganhou

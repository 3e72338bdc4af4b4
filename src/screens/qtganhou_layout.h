// QTGANHOU: the prize picture over the whole screen and the closing video's window.
#pragma once

#include "screens/layout.h"

namespace ql::layout::qtganhou {

inline constexpr int kPictureEffect = 5, kPictureSetting = 4;
// The closing video fills the screen; it is made at this size.
inline constexpr Rect kVideo{0, 0, kScreenWidth, kScreenHeight};

inline std::vector<Control> controls() {
  // The prize pictures are 638 x 481; the screen, and so the picture's place, ends at row 480.
  return {
      Control{.kind = ControlKind::FxImage, .name = "fundo", .rect = {0, 0, 638, 480}, .visible = false,
              .effect = kPictureEffect, .effect_setting = kPictureSetting},
      Control{.kind = ControlKind::Video, .name = "animacao", .rect = kVideo, .visible = false},
  };
}

}  // namespace ql::layout::qtganhou

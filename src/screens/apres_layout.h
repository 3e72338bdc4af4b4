// APRES: the opening video in its window on a black screen.
#pragma once

#include "screens/layout.h"

namespace ql::layout::apres {

inline constexpr std::string_view kVideo = "\\videos\\abertura.avi";
// The window takes the size of the video, the whole screen: it is made at this size.
inline constexpr int kVideoWidth = kScreenWidth, kVideoHeight = kScreenHeight;
// Where the window moves when the screen opens: the middle of the screen.
inline constexpr int kVideoLeft = (kScreenWidth - kVideoWidth) / 2, kVideoTop = (kScreenHeight - kVideoHeight) / 2;
inline constexpr int kOpeningSeconds = 17;

inline std::vector<Control> controls() {
  // A press on the video counts as a press on the screen: the window lets clicks through.
  return {Control{.kind = ControlKind::Video,
                  .name = "animacao",
                  .rect = {0, 0, kVideoWidth, kVideoHeight},
                  .visible = false,
                  .click_through = true}};
}

}  // namespace ql::layout::apres

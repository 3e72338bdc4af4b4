// FRMFIM: the credits picture on a white screen.
#pragma once

#include "screens/layout.h"

namespace ql::layout::frmfim {

inline constexpr std::string_view kCredits = "\\img\\CRED.jpg";
inline constexpr std::string_view kGoodbye = "\\audios\\tchau.wav";
inline constexpr int kCreditsEffect = 5, kCreditsSetting = 4;
inline constexpr int16_t kEndDelay = 6;

inline std::vector<Control> controls() {
  return {Control{.kind = ControlKind::FxImage,
                  .name = "FXImage1",
                  .rect = {0, 0, kScreenWidth, kScreenHeight},
                  .click_through = true,
                  .effect = kCreditsEffect,
                  .effect_setting = kCreditsSetting}};
}

}  // namespace ql::layout::frmfim

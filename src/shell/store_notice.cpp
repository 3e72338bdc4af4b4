#include "shell/store_notice.h"

namespace ql {

void tell_store_failure(Module1& m) {
  if (m.store_notice_given) return;
  m.store_notice_given = true;
  m.store_notice = "Your data folder cannot be written (is the disk full?): this game goes on but may not be saved.";
}

std::optional<Control> store_notice_control(const Module1& m) {
  if (m.store_notice.empty()) return std::nullopt;
  Control band;
  band.kind = ControlKind::Label;
  band.name = "store_notice";
  band.rect = {0, kScreenHeight - 40, kScreenWidth, 40};
  band.caption = m.store_notice;
  band.font = {"Arial", 10, true};
  band.fore = colors::kWhite;
  band.back = colors::kDarkRed;
  band.transparent = false;
  band.align = Align::Center;
  band.click_through = true;
  return band;
}

}  // namespace ql

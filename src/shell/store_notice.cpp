#include "shell/store_notice.h"

#include <array>

namespace ql {

namespace {

void tell_once(Module1& m, std::string text) {
  if (m.store_notice_given) return;
  m.store_notice_given = true;
  m.store_notice = std::move(text);
}

}  // namespace

void tell_store_failure(Module1& m) { tell_once(m, std::string((*m.language)(Word::notice_folder_unwritable))); }

void tell_nothing_saved(Module1& m) { tell_once(m, std::string((*m.language)(Word::notice_nothing_saved))); }

std::optional<Control> store_notice_control(const Module1& m, const Rect& place) {
  if (m.store_notice.empty()) return std::nullopt;
  // The largest of these sizes at which the notice fits its place.
  static constexpr std::array<double, 4> kSizes{10, 9, 8.25, 7.5};
  Control band;
  band.kind = ControlKind::Label;
  band.name = "store_notice";
  band.rect = place;
  band.caption = m.store_notice;
  band.font = {"Arial", 10, true};
  band.fit = {kSizes, 2};
  band.fore = colors::kWhite;
  band.back = colors::kDarkRed;
  band.transparent = false;
  band.align = Align::Center;
  band.click_through = true;
  return band;
}

}  // namespace ql

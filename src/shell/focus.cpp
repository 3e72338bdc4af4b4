#include "shell/focus.h"

namespace ql {

namespace {

// The entry's control while it can take a click.
const Control* focusable(const Screen& s, const FocusEntry& e) {
  for (const Control& c : s.controls)
    if (c.name == e.control && c.index == e.index) return c.visible && c.enabled && !c.click_through ? &c : nullptr;
  return nullptr;
}

bool binds(const Screen& s, KeyCode key) {
  for (const KeyBinding& b : s.keys())
    if (b.key == key) return true;
  return false;
}

}  // namespace

void Focus::move(const Screen& s, int step, bool shoulder_only) {
  const auto order = s.focus_order();
  const int n = static_cast<int>(order.size());
  // Not shown yet: the first stop in the direction of travel is the first (or last) one.
  int at = at_ >= 0 && at_ < n ? at_ : (step > 0 ? n - 1 : 0);
  for (int tried = 0; tried < n; ++tried) {
    at = (at + step + n) % n;
    const FocusEntry& e = order[static_cast<size_t>(at)];
    if ((!shoulder_only || e.shoulder) && focusable(s, e)) {
      at_ = at;
      return;
    }
  }
}

bool Focus::take_key(Screen& s, const Input& in, Control*& press) {
  press = nullptr;
  if (s.focus_order().empty()) return false;
  switch (in.key) {
    case KeyCode::Tab:
    case KeyCode::Down:
      move(s, 1, false);
      return true;
    case KeyCode::BackTab:
    case KeyCode::Up:
      move(s, -1, false);
      return true;
    case KeyCode::Right:
    case KeyCode::Left:
      if (binds(s, in.key)) return false;
      move(s, in.key == KeyCode::Right ? 1 : -1, false);
      return true;
    case KeyCode::ShoulderRight:
    case KeyCode::ShoulderLeft:
      move(s, in.key == KeyCode::ShoulderRight ? 1 : -1, true);
      return true;
    case KeyCode::Enter:
      if (binds(s, in.key) || !shown(s)) return false;
      break;
    case KeyCode::Space:
      // The first press shows where the focus is; the next one presses it.
      if (!shown(s)) {
        move(s, 1, false);
        return true;
      }
      break;
    default:
      return false;
  }
  const FocusEntry& e = s.focus_order()[static_cast<size_t>(at_)];
  press = s.find_ctl(e.control, e.index);
  return true;
}

std::optional<Rect> Focus::shown(const Screen& s) const {
  const auto order = s.focus_order();
  if (at_ < 0 || at_ >= static_cast<int>(order.size())) return std::nullopt;
  const Control* c = focusable(s, order[static_cast<size_t>(at_)]);
  return c ? std::optional<Rect>(c->lit_patch().area) : std::nullopt;
}

}  // namespace ql

// The focus: the control a player without a mouse is on. It moves along the screen's focus
// order (written beside its control table) with Tab / Shift+Tab, the arrows and a pad's D-pad,
// and Space (or Enter, where the screen gives Enter no control of its own) presses it: the
// same handler as a click. It shows only once the player has moved it; a click hides it.
#pragma once

#include <optional>

#include "platform/backend.h"
#include "shell/screen.h"

namespace ql {

class Focus {
 public:
  // Forgets where the focus was: a screen was shown, or the mouse took over.
  void hide() { at_ = -1; }
  // A key that moves the focus or presses the focused control on `s`: true when it was one,
  // with `press` set to the control to click, if any.
  bool take_key(Screen& s, const Input& in, Control*& press);
  // Where the highlight goes on `s`: the focused control while it can be clicked.
  std::optional<Rect> shown(const Screen& s) const;

 private:
  void move(const Screen& s, int step, bool shoulder_only);
  int at_ = -1;  // position in the screen's focus order; -1 while the focus is not shown
};

}  // namespace ql

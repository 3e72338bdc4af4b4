// What every screen layout is made of: its control table, the only place its rectangles are
// written. The screens build their controls from it; the game-data maker draws its pictures to
// the same rectangles; the tests and the end-to-end scripts click where it says.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/keys.h"

namespace ql::layout {

// The control named `name` (index for control arrays) in a table; a wrong name is a
// programming error.
inline const Control& find(const std::vector<Control>& table, std::string_view name, int index = -1) {
  for (const Control& c : table)
    if (c.name == name && c.index == index) return c;
  throw std::logic_error("no control " + std::string(name) + " in the layout");
}

// An invisible click zone with the hand pointer.
inline Control zone(std::string name, Rect rect, int index = -1) {
  return Control{.kind = ControlKind::Picture, .name = std::move(name), .index = index, .rect = rect, .hand = true};
}

// A rectangle given inside a panel, placed on the screen.
constexpr Rect inside(const Rect& panel, Rect r) { return Rect{panel.x + r.x, panel.y + r.y, r.w, r.h}; }

}  // namespace ql::layout

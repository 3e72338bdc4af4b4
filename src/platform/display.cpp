#include "platform/display.h"

#include <algorithm>

#include "platform/controls.h"

namespace ql {

namespace {

// Division that rounds towards minus infinity, so the pixels left of and above the screen map
// to negative positions rather than to its first row and column.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int fitting_scale(int w, int h) { return std::max(1, std::min(w / kScreenWidth, h / kScreenHeight)); }

Placement place_screen(int w, int h, int requested) {
  const int fits = fitting_scale(w, h);
  const int scale = requested <= 0 ? fits : std::min(requested, fits);
  return Placement{scale, (w - kScreenWidth * scale) / 2, (h - kScreenHeight * scale) / 2};
}

ScreenPoint to_screen(const Placement& p, int x, int y) {
  return ScreenPoint{floor_div(x - p.x, p.scale), floor_div(y - p.y, p.scale)};
}

}  // namespace ql

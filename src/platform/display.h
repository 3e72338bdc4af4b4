// Where the 640 x 480 screen lies in the window: scaled by a whole factor, so every game pixel
// becomes a sharp square of pixels, and centred on the black backdrop. Mouse positions in the
// window are mapped back to screen pixels through the same placement.
#pragma once

namespace ql {

struct Placement {
  int scale = 1;     // each screen pixel is scale x scale window pixels
  int x = 0, y = 0;  // the screen's top-left corner in the window
};

struct ScreenPoint {
  int x = 0, y = 0;
};

// The largest whole factor at which the screen fits an area of w x h (1 when even 1 does not).
int fitting_scale(int w, int h);
// The placement in an output of w x h: `requested` 0 takes the largest factor that fits; a
// factor larger than fits is cut down to it.
Placement place_screen(int w, int h, int requested);
// The screen pixel under window pixel (x, y); outside the screen it lies outside 0..639 x 0..479.
ScreenPoint to_screen(const Placement& p, int x, int y);

}  // namespace ql

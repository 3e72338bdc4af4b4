// The scaled screen's place in the window and the way back from a mouse position to a pixel.
#include <gtest/gtest.h>

#include "platform/display.h"

namespace ql {
namespace {

struct PlaceCase {
  int w, h, requested;
  Placement expected;
};

TEST(Display, PlacesTheScreenByTheLargestWholeFactorThatFits) {
  const PlaceCase cases[] = {
      {640, 480, 0, {1, 0, 0}},       {1024, 768, 0, {1, 192, 144}},  {1920, 1080, 0, {2, 320, 60}},
      {2560, 1440, 0, {3, 320, 0}},   {3840, 2160, 0, {4, 640, 120}}, {3840, 2160, 1, {1, 1600, 840}},
      {3840, 2160, 3, {3, 960, 360}}, {1920, 1080, 4, {2, 320, 60}},  {500, 400, 0, {1, -70, -40}},
      {1280, 960, 2, {2, 0, 0}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " asked " + std::to_string(c.requested));
    const Placement p = place_screen(c.w, c.h, c.requested);
    EXPECT_EQ(p.scale, c.expected.scale);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

TEST(Display, MapsWindowPositionsBackToScreenPixelsAtEveryScale) {
  for (int scale = 1; scale <= 4; ++scale) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const Placement p{scale, 100, 50};
    // Every window pixel of a screen pixel's square maps to that pixel.
    for (const auto& [sx, sy] : {std::pair{0, 0}, {639, 479}, {320, 240}, {22, 378}}) {
      for (const int dx : {0, scale - 1}) {
        const ScreenPoint s = to_screen(p, p.x + sx * scale + dx, p.y + sy * scale + dx);
        EXPECT_EQ(s.x, sx);
        EXPECT_EQ(s.y, sy);
      }
    }
    // Beside the screen is outside it, never on its edge.
    const ScreenPoint left = to_screen(p, p.x - 1, p.y - 1);
    EXPECT_EQ(left.x, -1);
    EXPECT_EQ(left.y, -1);
    const ScreenPoint right = to_screen(p, p.x + 640 * scale, p.y + 480 * scale);
    EXPECT_EQ(right.x, 640);
    EXPECT_EQ(right.y, 480);
  }
}

}  // namespace
}  // namespace ql

// The controls a screen is made of. They are plain data owned by their screen; a Backend
// reads them to draw. Coordinates are pixels on the 640 x 480 screen.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ql {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// `r` shrunk by `by` on every side.
constexpr Rect inset(Rect r, int by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }
// The part of `r` inside `to` (a rectangle of no size when they do not meet).
constexpr Rect clipped(Rect r, Rect to) {
  const int left = r.x > to.x ? r.x : to.x, top = r.y > to.y ? r.y : to.y;
  const int right = r.x + r.w < to.x + to.w ? r.x + r.w : to.x + to.w;
  const int bottom = r.y + r.h < to.y + to.h ? r.y + r.h : to.y + to.h;
  return {left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
}

struct Color {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};
constexpr Color kYellow{255, 255, 0};
constexpr Color kDarkRed{192, 0, 0};
}  // namespace colors

// Font faces as the screens name them; the backend maps them onto the bundled fonts
// (Arial and MS Sans Serif: Liberation Sans; Comic Sans MS: Comic Neue).
struct Font {
  std::string face = "Arial";
  double size = 8.25;
  bool bold = false;
};

// A label whose text is fitted to its box: drawn at the largest of `sizes` (points, largest
// first) at which it fits `margin` pixels clear of every edge (see text_fit.h). With no sizes
// the label is drawn at its font's size.
struct TextFit {
  std::span<const double> sizes;
  int margin = 0;
};

enum class ControlKind {
  Picture,     // picture control (click zone when it has no picture)
  Label,       // plain label
  PictureBox,  // picture box
  FxLabel,     // effect label: caption drawn in the style of its effect number
  FxImage,     // effect image: picture appears with the transition of its effect number/setting
  Video,       // video window
};

enum class Align { Left, Center, Right };

// Where a control that takes clicks lights up under the pointer and where its focus frame goes:
// a patch of its drawing's shape over `area` (an empty area: the control's rectangle).
enum class LitShape {
  Rounded,  // a rectangle with rounded corners
  Disc,     // a round button
  Bar,      // a bar with pointed ends, each bar_tip deep
};
// How deep a bar's pointed ends are, for a bar `height` high.
constexpr double bar_tip(int height) { return height / 3.0; }
struct Lit {
  LitShape shape = LitShape::Rounded;
  Rect area;
  friend bool operator==(const Lit&, const Lit&) = default;
};

struct Control {
  // Where it lights up and is framed: its lit area, or its rectangle.
  Lit lit_patch() const { return lit.area.w > 0 ? lit : Lit{lit.shape, rect}; }

  ControlKind kind = ControlKind::Picture;
  std::string name;
  int index = -1;  // position in a control array (resposta 0..3), -1 for a single control
  Rect rect;
  bool visible = true;
  bool enabled = true;
  bool hand = false;           // shows the hand pointer while the mouse is over it
  bool click_through = false;  // decoration: clicks go to what lies beneath
  Lit lit;                     // how it lights up under the pointer (with the hand)

  // Pictures: the asset name as the game writes it ("\img\ouro3.jpg"), empty for none.
  std::string picture;
  int64_t picture_changed_ms = 0;  // monotonic time of the last picture change (transitions)

  // Labels.
  std::string caption;
  Font font;
  Color fore = colors::kWhite;
  Color back = colors::kBlack;
  bool transparent = true;
  Align align = Align::Left;
  bool wrap = true;
  TextFit fit;

  // Effect widgets.
  int effect = 0;
  int effect_setting = 1;
};

}  // namespace ql

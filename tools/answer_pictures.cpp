#include "answer_pictures.h"

#include "drawing.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

namespace qltools {
namespace {

constexpr int kWidth = 122;
constexpr int kHeight = 101;
// Every drawing stays inside this margin, clear of the frames.
constexpr double kInset = 12.0;
constexpr double kPi = std::numbers::pi;

struct Rgb {
  double r, g, b;
};

constexpr Rgb hex(unsigned v) {
  return {((v >> 16) & 0xFFu) / 255.0, ((v >> 8) & 0xFFu) / 255.0, (v & 0xFFu) / 255.0};
}

void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

constexpr Rgb kInk = hex(0x2A2A2A);
constexpr Rgb kOutline = hex(0x505050);
constexpr Rgb kShapeFill = hex(0x3A7BD5);
constexpr Rgb kShapeEdge = hex(0x1E4E8C);

// ---- Catalogue tables -------------------------------------------------------------------------

struct ShapeDesign {
  std::string_view name;
  int sides;  // 0 for a circle
  bool star;  // a five-pointed star
};

constexpr std::array kShapes{
    ShapeDesign{"shape-circle", 0, false},   ShapeDesign{"shape-triangle", 3, false},
    ShapeDesign{"shape-square", 4, false},   ShapeDesign{"shape-star", 5, true},
    ShapeDesign{"shape-pentagon", 5, false}, ShapeDesign{"shape-hexagon", 6, false},
    ShapeDesign{"shape-heptagon", 7, false}, ShapeDesign{"shape-octagon", 8, false},
};

// A flag of equal stripes or weighted stripes, hoist to fly (vertical) or top to bottom.
struct StripeFlag {
  std::string_view name;
  bool vertical;
  double width, height;  // official proportions
  int count;
  std::array<unsigned, 5> colours;
  std::array<double, 5> weights;
};

constexpr std::array kStripeFlags{
    StripeFlag{"flag-france", true, 3, 2, 3, {0x002654, 0xFFFFFF, 0xED2939, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-italy", true, 3, 2, 3, {0x009246, 0xFFFFFF, 0xCE2B37, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-ireland", true, 2, 1, 3, {0x169B62, 0xFFFFFF, 0xFF883E, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-germany", false, 5, 3, 3, {0x000000, 0xDD0000, 0xFFCE00, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-hungary", false, 2, 1, 3, {0xCD2A3E, 0xFFFFFF, 0x436F4D, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-poland", false, 8, 5, 2, {0xFFFFFF, 0xDC143C, 0, 0, 0}, {1, 1, 0, 0, 0}},
    StripeFlag{"flag-indonesia", false, 3, 2, 2, {0xFF0000, 0xFFFFFF, 0, 0, 0}, {1, 1, 0, 0, 0}},
    StripeFlag{"flag-austria", false, 3, 2, 3, {0xED2939, 0xFFFFFF, 0xED2939, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-ukraine", false, 3, 2, 2, {0x0057B7, 0xFFD700, 0, 0, 0}, {1, 1, 0, 0, 0}},
};

// A Scandinavian cross flag, measured in the official units: along the width hoist part, border,
// cross, border, fly part; along the height top part, border, cross, border, bottom part.
struct CrossFlag {
  std::string_view name;
  unsigned field, border, cross;
  std::array<double, 5> across;
  std::array<double, 5> down;
};

constexpr std::array kCrossFlags{
    CrossFlag{"flag-norway", 0xBA0C2F, 0xFFFFFF, 0x00205B, {6, 1, 2, 1, 12}, {6, 1, 2, 1, 6}},
    CrossFlag{"flag-iceland", 0x02529C, 0xFFFFFF, 0xDC1E35, {7, 1, 2, 1, 14}, {7, 1, 2, 1, 7}},
    CrossFlag{"flag-faroe", 0xFFFFFF, 0x005EB8, 0xEF303E, {6, 1, 2, 1, 12}, {6, 1, 2, 1, 6}},
    CrossFlag{"flag-finland", 0xFFFFFF, 0xFFFFFF, 0x002F6C, {5, 0, 3, 0, 10}, {4, 0, 3, 0, 4}},
};

struct DiscFlag {
  std::string_view name;
  double width, height;
  unsigned field, disc;
  double diameter;  // as a share of the flag's height
};

constexpr std::array kDiscFlags{
    DiscFlag{"flag-japan", 3, 2, 0xFFFFFF, 0xBC002D, 0.6},
};

struct ClockDesign {
  std::string_view name;
  int hour, minute;
};

constexpr std::array kClocks{
    ClockDesign{"clock-0300", 3, 0},  ClockDesign{"clock-0600", 6, 0},  ClockDesign{"clock-0900", 9, 0},
    ClockDesign{"clock-1200", 12, 0}, ClockDesign{"clock-0715", 7, 15}, ClockDesign{"clock-0745", 7, 45},
    ClockDesign{"clock-0645", 6, 45}, ClockDesign{"clock-0335", 3, 35},
};

struct DieDesign {
  std::string_view name;
  int pips;
};

constexpr std::array kDice{
    DieDesign{"die-1", 1}, DieDesign{"die-2", 2}, DieDesign{"die-3", 3},
    DieDesign{"die-4", 4}, DieDesign{"die-5", 5}, DieDesign{"die-6", 6},
};

struct ColourDesign {
  std::string_view name;
  unsigned colour;
};

constexpr std::array kColours{
    ColourDesign{"colour-red", 0xE02020},    ColourDesign{"colour-green", 0x2E9E3A},
    ColourDesign{"colour-blue", 0x1F5FD0},   ColourDesign{"colour-yellow", 0xFFE000},
    ColourDesign{"colour-orange", 0xF5871F}, ColourDesign{"colour-purple", 0x7B3FA8},
    ColourDesign{"colour-brown", 0x7A4A24},  ColourDesign{"colour-cyan", 0x00FFFF},
    ColourDesign{"colour-magenta", 0xFF00FF},
};

struct FractionDesign {
  std::string_view name;
  int shaded, slices;
};

constexpr std::array kFractions{
    FractionDesign{"frac-1-4", 1, 4}, FractionDesign{"frac-1-2", 1, 2}, FractionDesign{"frac-3-4", 3, 4},
    FractionDesign{"frac-2-3", 2, 3}, FractionDesign{"frac-3-8", 3, 8}, FractionDesign{"frac-5-8", 5, 8},
    FractionDesign{"frac-5-6", 5, 6},
};

template <class Table>
const typename Table::value_type* find_design(const Table& table, std::string_view name) {
  for (const auto& d : table)
    if (d.name == name) return &d;
  return nullptr;
}

// ---- Drawings -----------------------------------------------------------------------------------

constexpr double kCx = kWidth / 2.0;
constexpr double kCy = kHeight / 2.0;
constexpr double kAreaW = kWidth - 2 * kInset;
constexpr double kAreaH = kHeight - 2 * kInset;

// The largest rectangle of the given proportions centred in the drawing area.
struct Rect {
  double x, y, w, h;
};

Rect fit(double width, double height) {
  const double s = std::min(kAreaW / width, kAreaH / height);
  const double w = std::round(width * s), h = std::round(height * s);
  return {std::round(kCx - w / 2), std::round(kCy - h / 2), w, h};
}

void outline_flag(cairo_t* cr, const Rect& r) {
  cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
  set_colour(cr, kOutline);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void draw_stripes(cairo_t* cr, const StripeFlag& f) {
  const Rect r = fit(f.width, f.height);
  double total = 0;
  for (int i = 0; i < f.count; ++i) total += f.weights[i];
  double at = 0;
  for (int i = 0; i < f.count; ++i) {
    const double from = at / total, to = (at + f.weights[i]) / total;
    at += f.weights[i];
    if (f.vertical)
      cairo_rectangle(cr, r.x + from * r.w, r.y, (to - from) * r.w, r.h);
    else
      cairo_rectangle(cr, r.x, r.y + from * r.h, r.w, (to - from) * r.h);
    set_colour(cr, hex(f.colours[i]));
    cairo_fill(cr);
  }
  outline_flag(cr, r);
}

void draw_cross(cairo_t* cr, const CrossFlag& f) {
  double units_w = 0, units_h = 0;
  for (double u : f.across) units_w += u;
  for (double u : f.down) units_h += u;
  const Rect r = fit(units_w, units_h);
  const double sx = r.w / units_w, sy = r.h / units_h;
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  set_colour(cr, hex(f.field));
  cairo_fill(cr);
  // The border is the cross widened by its own width on each side.
  const double bar_w = f.across[1] + f.across[2] + f.across[3];
  const double bar_h = f.down[1] + f.down[2] + f.down[3];
  cairo_rectangle(cr, r.x + f.across[0] * sx, r.y, bar_w * sx, r.h);
  cairo_rectangle(cr, r.x, r.y + f.down[0] * sy, r.w, bar_h * sy);
  set_colour(cr, hex(f.border));
  cairo_fill(cr);
  cairo_rectangle(cr, r.x + (f.across[0] + f.across[1]) * sx, r.y, f.across[2] * sx, r.h);
  cairo_rectangle(cr, r.x, r.y + (f.down[0] + f.down[1]) * sy, r.w, f.down[2] * sy);
  set_colour(cr, hex(f.cross));
  cairo_fill(cr);
  outline_flag(cr, r);
}

void draw_disc(cairo_t* cr, const DiscFlag& f) {
  const Rect r = fit(f.width, f.height);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  set_colour(cr, hex(f.field));
  cairo_fill(cr);
  cairo_arc(cr, r.x + r.w / 2, r.y + r.h / 2, f.diameter * r.h / 2, 0, 2 * kPi);
  set_colour(cr, hex(f.disc));
  cairo_fill(cr);
  outline_flag(cr, r);
}

void draw_shape(cairo_t* cr, const ShapeDesign& s) {
  const double radius = kAreaH / 2;
  if (s.sides == 0) {
    cairo_arc(cr, kCx, kCy, radius * 0.92, 0, 2 * kPi);
  } else {
    const int points = s.star ? 2 * s.sides : s.sides;
    // A square sits flat; every other figure has a corner at the top.
    const double start = s.sides == 4 ? -kPi / 4 : -kPi / 2;
    // Triangles and stars are lowered a little so that they look centred.
    const double cy = kCy + (s.sides == 3 ? radius * 0.22 : s.star ? radius * 0.08 : 0.0);
    const double outer = s.sides == 3 ? radius * 1.2 : s.sides == 4 ? radius * 1.15 : radius;
    for (int i = 0; i < points; ++i) {
      const double a = start + 2 * kPi * i / points;
      const double rr = (s.star && i % 2 == 1) ? outer * 0.4 : outer;
      const double x = kCx + rr * std::cos(a), y = cy + rr * std::sin(a);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
  }
  set_colour(cr, kShapeFill);
  cairo_fill_preserve(cr);
  set_colour(cr, kShapeEdge);
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void hand(cairo_t* cr, double turns, double length, double width) {
  const double a = 2 * kPi * turns - kPi / 2;
  cairo_move_to(cr, kCx, kCy);
  cairo_line_to(cr, kCx + length * std::cos(a), kCy + length * std::sin(a));
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Clock numerals are drawn as strokes from this table rather than with a font, so that the
// pictures do not depend on the fonts installed. Each digit lives on a 4 x 6 grid (y down); a point
// with x < 0 lifts the pen.
struct Point {
  double x, y;
};
constexpr Point kPenUp{-1, -1};

constexpr std::array<Point, 3> kDigit1{{{1.0, 1.2}, {2.4, 0.0}, {2.4, 6.0}}};
constexpr std::array<Point, 8> kDigit2{
    {{0.3, 1.3}, {1.0, 0.3}, {2.0, 0.0}, {3.0, 0.3}, {3.7, 1.2}, {3.6, 2.2}, {0.2, 6.0}, {3.9, 6.0}}};
constexpr std::array<Point, 14> kDigit3{{{0.3, 0.6},
                                         {1.3, 0.0},
                                         {2.7, 0.0},
                                         {3.6, 0.8},
                                         {3.6, 1.9},
                                         {2.6, 2.8},
                                         {1.5, 2.8},
                                         kPenUp,
                                         {2.6, 2.8},
                                         {3.7, 3.7},
                                         {3.7, 5.0},
                                         {2.8, 6.0},
                                         {1.2, 6.0},
                                         {0.2, 5.3}}};
constexpr std::array<Point, 15> kDigit6{{{3.4, 0.5},
                                         {2.4, 0.0},
                                         {1.4, 0.2},
                                         {0.5, 1.2},
                                         {0.1, 3.0},
                                         {0.2, 4.8},
                                         {1.0, 5.8},
                                         {2.0, 6.0},
                                         {3.0, 5.8},
                                         {3.8, 4.9},
                                         {3.8, 3.8},
                                         {3.0, 2.9},
                                         {2.0, 2.7},
                                         {1.0, 3.0},
                                         {0.2, 4.0}}};

void stroke_digit(cairo_t* cr, char digit, double x, double y, double scale) {
  const auto draw = [&](const auto& points, bool turned) {
    bool pen_down = false;
    for (const Point& p : points) {
      if (p.x < 0) {
        pen_down = false;
        continue;
      }
      // A nine is a six turned half round.
      const double px = turned ? 4.0 - p.x : p.x, py = turned ? 6.0 - p.y : p.y;
      if (pen_down)
        cairo_line_to(cr, x + px * scale, y + py * scale);
      else
        cairo_move_to(cr, x + px * scale, y + py * scale);
      pen_down = true;
    }
  };
  switch (digit) {
    case '1': draw(kDigit1, false); break;
    case '2': draw(kDigit2, false); break;
    case '3': draw(kDigit3, false); break;
    case '6': draw(kDigit6, false); break;
    case '9': draw(kDigit6, true); break;
    default: throw std::logic_error("no stroke digit for this numeral");
  }
}

constexpr std::array<std::string_view, 4> kClockNumerals{"12", "3", "6", "9"};

// Draws a numeral of the given height centred on (cx, cy).
void draw_numeral(cairo_t* cr, std::string_view numeral, double cx, double cy, double height) {
  const double scale = height / 6.0;
  const double gap = 1.2;
  const double width = (numeral.size() * 4.0 + (numeral.size() - 1) * gap) * scale;
  double x = cx - width / 2;
  for (char digit : numeral) {
    stroke_digit(cr, digit, x, cy - height / 2, scale);
    x += (4.0 + gap) * scale;
  }
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void draw_clock(cairo_t* cr, const ClockDesign& c) {
  const double radius = kAreaH / 2 + 1;
  cairo_arc(cr, kCx, kCy, radius, 0, 2 * kPi);
  set_colour(cr, hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  set_colour(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * kPi * i / 12;
    const double inner = radius - (i % 3 == 0 ? 6.5 : 4.5);
    cairo_move_to(cr, kCx + inner * std::sin(a), kCy - inner * std::cos(a));
    cairo_line_to(cr, kCx + (radius - 2) * std::sin(a), kCy - (radius - 2) * std::cos(a));
    cairo_set_line_width(cr, i % 3 == 0 ? 2.0 : 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 4; ++i) {
    const double a = 2 * kPi * i / 4;
    const double at = radius - 12.5;
    draw_numeral(cr, kClockNumerals[i], kCx + at * std::sin(a), kCy - at * std::cos(a), 8.0);
  }
  const double hour_turns = ((c.hour % 12) + c.minute / 60.0) / 12.0;
  const double minute_turns = c.minute / 60.0;
  set_colour(cr, kInk);
  hand(cr, hour_turns, radius * 0.5, 4.0);
  set_colour(cr, hex(0xC0392B));
  hand(cr, minute_turns, radius * 0.8, 2.2);
  cairo_arc(cr, kCx, kCy, 3.0, 0, 2 * kPi);
  set_colour(cr, kInk);
  cairo_fill(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void draw_die(cairo_t* cr, const DieDesign& d) {
  const double size = kAreaH - 2;
  const double x = kCx - size / 2, y = kCy - size / 2;
  rounded_rect(cr, x, y, size, size, 10);
  set_colour(cr, hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  set_colour(cr, kInk);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // Pip places on a 3 x 3 grid, numbered row by row 0..8.
  constexpr std::array<std::array<int, 6>, 6> kPips{{
      {4, -1, -1, -1, -1, -1},
      {2, 6, -1, -1, -1, -1},
      {2, 4, 6, -1, -1, -1},
      {0, 2, 6, 8, -1, -1},
      {0, 2, 4, 6, 8, -1},
      {0, 2, 3, 5, 6, 8},
  }};
  const double step = size * 0.28;
  set_colour(cr, kInk);
  for (int p : kPips[d.pips - 1]) {
    if (p < 0) break;
    const double px = kCx + (p % 3 - 1) * step, py = kCy + (p / 3 - 1) * step;
    cairo_arc(cr, px, py, size * 0.085, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void draw_colour(cairo_t* cr, const ColourDesign& c) {
  const Rgb fill = hex(c.colour);
  rounded_rect(cr, kInset + 4, kInset + 2, kAreaW - 8, kAreaH - 4, 12);
  set_colour(cr, fill);
  cairo_fill_preserve(cr);
  set_colour(cr, {fill.r * 0.6, fill.g * 0.6, fill.b * 0.6});
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
}

void draw_fraction(cairo_t* cr, const FractionDesign& f) {
  const double radius = kAreaH / 2;
  cairo_arc(cr, kCx, kCy, radius, 0, 2 * kPi);
  set_colour(cr, hex(0xFFFFFF));
  cairo_fill(cr);
  // Slices run clockwise from twelve o'clock.
  for (int i = 0; i < f.shaded; ++i) {
    cairo_move_to(cr, kCx, kCy);
    cairo_arc(cr, kCx, kCy, radius, -kPi / 2 + 2 * kPi * i / f.slices, -kPi / 2 + 2 * kPi * (i + 1) / f.slices);
    cairo_close_path(cr);
    set_colour(cr, kShapeFill);
    cairo_fill(cr);
  }
  set_colour(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < f.slices; ++i) {
    const double a = -kPi / 2 + 2 * kPi * i / f.slices;
    cairo_move_to(cr, kCx, kCy);
    cairo_line_to(cr, kCx + radius * std::cos(a), kCy + radius * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_arc(cr, kCx, kCy, radius, 0, 2 * kPi);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
}

// Draws the named picture into the drawing area; false when the name is not in the catalogue.
bool draw_picture(cairo_t* cr, std::string_view name) {
  if (const auto* d = find_design(kShapes, name)) return draw_shape(cr, *d), true;
  if (const auto* d = find_design(kStripeFlags, name)) return draw_stripes(cr, *d), true;
  if (const auto* d = find_design(kCrossFlags, name)) return draw_cross(cr, *d), true;
  if (const auto* d = find_design(kDiscFlags, name)) return draw_disc(cr, *d), true;
  if (const auto* d = find_design(kClocks, name)) return draw_clock(cr, *d), true;
  if (const auto* d = find_design(kDice, name)) return draw_die(cr, *d), true;
  if (const auto* d = find_design(kColours, name)) return draw_colour(cr, *d), true;
  if (const auto* d = find_design(kFractions, name)) return draw_fraction(cr, *d), true;
  return false;
}

// ---- Answer box states --------------------------------------------------------------------------

enum class State { Normal, Picked, RightGlow, RightFrame };

constexpr Rgb kBackground = hex(0xEDEDE8);
constexpr Rgb kBorder = hex(0x8C8C8C);
constexpr Rgb kPickOrange = hex(0xFF8C00);
constexpr Rgb kGlowYellow = hex(0xFFD400);
constexpr Rgb kRightGreen = hex(0x1FA843);

void stroke_inset(cairo_t* cr, double inset, double width) {
  cairo_rectangle(cr, inset, inset, kWidth - 2 * inset, kHeight - 2 * inset);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void draw_background(cairo_t* cr, State state) {
  switch (state) {
    case State::RightGlow: set_colour(cr, hex(0xFFF7C8)); break;
    case State::RightFrame: set_colour(cr, hex(0xFFFFFF)); break;
    default: set_colour(cr, kBackground); break;
  }
  cairo_paint(cr);
}

void draw_tick_badge(cairo_t* cr) {
  const double x = kWidth - 14.0, y = 14.0, r = 10.5;
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  set_colour(cr, kPickOrange);
  cairo_fill_preserve(cr);
  set_colour(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, x - 5.0, y + 0.5);
  cairo_line_to(cr, x - 1.5, y + 4.0);
  cairo_line_to(cr, x + 5.0, y - 4.0);
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void draw_frame(cairo_t* cr, State state) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  switch (state) {
    case State::Normal:
      set_colour(cr, kBorder);
      stroke_inset(cr, 0.5, 1.0);
      break;
    case State::Picked:
      set_colour(cr, kPickOrange);
      stroke_inset(cr, 3.0, 6.0);
      set_colour(cr, hex(0xB35F00));
      stroke_inset(cr, 0.5, 1.0);
      draw_tick_badge(cr);
      break;
    case State::RightGlow:
      // A bright band at the edge fading inwards.
      for (int i = 0; i < 8; ++i) {
        set_colour(cr, kGlowYellow, 1.0 - i / 8.0);
        stroke_inset(cr, i + 0.5, 1.0);
      }
      break;
    case State::RightFrame:
      set_colour(cr, kRightGreen);
      stroke_inset(cr, 2.5, 5.0);
      set_colour(cr, hex(0x0E6B27));
      stroke_inset(cr, 0.5, 1.0);
      break;
  }
}

void write_state(std::string_view name, State state, const std::filesystem::path& file) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
  draw_background(cr.get(), state);
  draw_picture(cr.get(), name);
  draw_frame(cr.get(), state);
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("answer picture " + std::string(name) + ": " +
                             cairo_status_to_string(cairo_status(cr.get())));
  save_jpeg(surface.get(), file);
}

}  // namespace

std::vector<std::string> answer_picture_names() {
  std::vector<std::string> names;
  const auto add = [&names](const auto& table) {
    for (const auto& d : table) names.emplace_back(d.name);
  };
  add(kShapes);
  add(kStripeFlags);
  add(kCrossFlags);
  add(kDiscFlags);
  add(kClocks);
  add(kDice);
  add(kColours);
  add(kFractions);
  return names;
}

bool has_answer_picture(std::string_view name) {
  const auto names = answer_picture_names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string bank_picture_name(std::string_view name) {
  std::string out = "BT";
  for (char c : name)
    if (c != '-') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  out += 'N';
  return out;
}

void write_answer_pictures(std::string_view name, const std::filesystem::path& dir) {
  if (!has_answer_picture(name)) throw std::invalid_argument("no answer picture named " + std::string(name));
  const std::string file = bank_picture_name(name);
  const std::string base = file.substr(0, file.size() - 1);
  write_state(name, State::Normal, dir / (file + ".JPG"));
  write_state(name, State::Picked, dir / (base + "A.JPG"));
  write_state(name, State::RightGlow, dir / (base + "S.JPG"));
  write_state(name, State::RightFrame, dir / (base + "V.JPG"));
}

}  // namespace qltools

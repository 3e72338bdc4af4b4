#include "answer_pictures.h"

#include "drawing.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <variant>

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

constexpr Rgb hex(unsigned v) { return {((v >> 16) & 0xFFu) / 255.0, ((v >> 8) & 0xFFu) / 255.0, (v & 0xFFu) / 255.0}; }

void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

constexpr Rgb kInk = hex(0x2A2A2A);
constexpr Rgb kOutline = hex(0x505050);
constexpr Rgb kShapeFill = hex(0x3A7BD5);
constexpr Rgb kShapeEdge = hex(0x1E4E8C);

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

void draw(cairo_t* cr, const StripeFlag& f) {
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

void draw(cairo_t* cr, const CrossFlag& f) {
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

void draw(cairo_t* cr, const DiscFlag& f) {
  const Rect r = fit(f.width, f.height);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  set_colour(cr, hex(f.field));
  cairo_fill(cr);
  cairo_arc(cr, r.x + r.w / 2, r.y + r.h / 2, f.diameter * r.h / 2, 0, 2 * kPi);
  set_colour(cr, hex(f.disc));
  cairo_fill(cr);
  outline_flag(cr, r);
}

void draw(cairo_t* cr, const ShapeDesign& s) {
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
  const auto trace = [&](const auto& points, bool turned) {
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
    case '1':
      trace(kDigit1, false);
      break;
    case '2':
      trace(kDigit2, false);
      break;
    case '3':
      trace(kDigit3, false);
      break;
    case '6':
      trace(kDigit6, false);
      break;
    case '9':
      trace(kDigit6, true);
      break;
    default:
      throw std::logic_error("no stroke digit for this numeral");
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

void draw(cairo_t* cr, const ClockDesign& c) {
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

void draw(cairo_t* cr, const DieDesign& d) {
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

void draw(cairo_t* cr, const ColourDesign& c) {
  const Rgb fill = hex(c.colour);
  rounded_rect(cr, kInset + 4, kInset + 2, kAreaW - 8, kAreaH - 4, 12);
  set_colour(cr, fill);
  cairo_fill_preserve(cr);
  set_colour(cr, {fill.r * 0.6, fill.g * 0.6, fill.b * 0.6});
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
}

void draw(cairo_t* cr, const FractionDesign& f) {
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

// Draws the picture into the drawing area.
void draw_picture(cairo_t* cr, const AnswerPicture& picture) {
  std::visit([cr](const auto& design) { draw(cr, design); }, picture);
}

// ---- Answer box states --------------------------------------------------------------------------

enum class State { Normal, Picked, RightGlow, RightFrame, Wrong };

constexpr Rgb kBackground = hex(0xEDEDE8);
constexpr Rgb kBorder = hex(0x8C8C8C);
constexpr Rgb kPickOrange = hex(0xFF8C00);
constexpr Rgb kGlowYellow = hex(0xFFD400);
constexpr Rgb kRightGreen = hex(0x1FA843);
constexpr Rgb kWrongRed = hex(0xD3202A);

void stroke_inset(cairo_t* cr, double inset, double width) {
  cairo_rectangle(cr, inset, inset, kWidth - 2 * inset, kHeight - 2 * inset);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void draw_background(cairo_t* cr, State state) {
  switch (state) {
    case State::RightGlow:
      set_colour(cr, hex(0xFFF7C8));
      break;
    case State::RightFrame:
      set_colour(cr, hex(0xFFFFFF));
      break;
    default:
      set_colour(cr, kBackground);
      break;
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

// A band of `band` colour `width` wide inside the edge, with a thin rim of `rim` at the edge.
void band_frame(cairo_t* cr, Rgb band, double width, Rgb rim) {
  set_colour(cr, band);
  stroke_inset(cr, width / 2, width);
  set_colour(cr, rim);
  stroke_inset(cr, 0.5, 1.0);
}

void draw_frame(cairo_t* cr, State state) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  switch (state) {
    case State::Normal:
      set_colour(cr, kBorder);
      stroke_inset(cr, 0.5, 1.0);
      break;
    case State::Picked:
      band_frame(cr, kPickOrange, 6.0, hex(0xB35F00));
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
      band_frame(cr, kRightGreen, 5.0, hex(0x0E6B27));
      break;
    case State::Wrong:
      band_frame(cr, kWrongRed, 6.0, hex(0x6E0810));
      break;
  }
}

void write_state(std::string_view name, const AnswerPicture& picture, State state, const std::filesystem::path& file) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
  draw_background(cr.get(), state);
  draw_picture(cr.get(), picture);
  draw_frame(cr.get(), state);
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("answer picture " + std::string(name) + ": " +
                             cairo_status_to_string(cairo_status(cr.get())));
  save_jpeg(surface.get(), file);
}

}  // namespace

void write_answer_pictures(std::string_view name, const std::filesystem::path& dir) {
  const auto picture = find_answer_picture(name);
  if (!picture) throw std::invalid_argument("no answer picture named " + std::string(name));
  const std::string file = bank_picture_name(name);
  const std::string base = file.substr(0, file.size() - 1);
  write_state(name, *picture, State::Normal, dir / (file + ".JPG"));
  write_state(name, *picture, State::Picked, dir / (base + "A.JPG"));
  write_state(name, *picture, State::RightGlow, dir / (base + "S.JPG"));
  write_state(name, *picture, State::RightFrame, dir / (base + "V.JPG"));
  write_state(name, *picture, State::Wrong, dir / (base + "E.JPG"));
}

}  // namespace qltools

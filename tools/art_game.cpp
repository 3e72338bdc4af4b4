// The question screen: its background with the six helps, the answer covers, the yes/no/stop buttons
// and the pictures laid over a help once it is used.
//
// Every picture the game lays over this background is cut from a rendering of the same background
// and then drawn on, so its edges always agree with what lies beneath.
#include "art_common.h"
#include "art_parts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace qltools::art {
namespace {

constexpr double screen_w = 640, screen_h = 480;
constexpr double pi = std::numbers::pi;

// Regions of the question screen (x, y, w, h).
constexpr Rect seconds_spot{8, 0, 54, 50};
constexpr Rect name_spot{8, 120, 145, 25};
constexpr Rect question_spot{184, 16, 257, 81};
constexpr Rect small_ladder_spot{56, 150, 108, 184};
constexpr Rect text_cover_spot{178, 126, 299, 246};
constexpr Rect picture_cover_spot{160, 98, 299, 246};
constexpr Rect yes_spot{454, 164, 82, 76};
constexpr Rect no_spot{514, 160, 85, 82};
constexpr Rect stop_spot{488, 231, 75, 75};

// The helps' click zones, and where each used-help picture is laid (the cards' picture sits left of
// its zone).
enum class Help { skip1, skip2, skip3, guests, placards, cards };
struct HelpPicture {
  Help help;
  Rect spot;
  const char* file;
};
constexpr std::array<HelpPicture, 6> help_pictures = {{{Help::skip1, {22, 378, 76, 79}, "AJUDA1A.jpg"},
                                                        {Help::skip2, {91, 354, 83, 105}, "AJUDA2A.jpg"},
                                                        {Help::skip3, {161, 383, 72, 63}, "AJUDA3A.jpg"},
                                                        {Help::guests, {233, 335, 134, 124}, "CONVIDADOS_X.JPG"},
                                                        {Help::placards, {382, 352, 134, 124}, "PLACAS_X.JPG"},
                                                        {Help::cards, {500, 354, 92, 114}, "CARTAS_X.JPG"}}};

// The skip cards stay clear of the strips where their zones overlap.
struct SkipCard {
  Rect card;
  int number;
};
constexpr std::array<SkipCard, 3> skip_cards = {
    {{{25, 382, 63, 72}, 1}, {{100, 358, 58, 98}, 2}, {{176, 387, 54, 56}, 3}}};

// The guests' answer digits (17 x 27), written by the game above each guest.
constexpr std::array<double, 3> guest_digit_x = {272, 304, 336};
constexpr double guest_digit_y = 328;

// The audience's placards; the game writes the option digit and the percentage on each, so they
// are light boards. Drawn back to front.
constexpr std::array<Rect, 4> placards = {{{445, 413, 54, 34}, {397, 397, 54, 25}, {446, 361, 47, 45}, {397, 350, 47, 40}}};

// The answer covers reach down to here over the guests and the placards: the parts of those helps
// above it look the same whether the help is used or not, so a cover never shows a stale piece.
constexpr double cover_bottom = 372;

struct UsedHelps {
  bool skip1 = false, skip2 = false, skip3 = false, guests = false, placards = false, cards = false;
  bool operator[](Help h) const {
    switch (h) {
      case Help::skip1: return skip1;
      case Help::skip2: return skip2;
      case Help::skip3: return skip3;
      case Help::guests: return guests;
      case Help::placards: return placards;
      case Help::cards: return cards;
    }
    return false;
  }
};

UsedHelps only(Help h) {
  UsedHelps u;
  switch (h) {
    case Help::skip1: u.skip1 = true; break;
    case Help::skip2: u.skip2 = true; break;
    case Help::skip3: u.skip3 = true; break;
    case Help::guests: u.guests = true; break;
    case Help::placards: u.placards = true; break;
    case Help::cards: u.cards = true; break;
  }
  return u;
}

void red_x(cairo_t* cr, Rect box) {
  cairo_save(cr);
  const double m = std::min(box.w, box.h) * 0.12;
  cairo_move_to(cr, box.x + m, box.y + m);
  cairo_line_to(cr, box.x + box.w - m, box.y + box.h - m);
  cairo_move_to(cr, box.x + box.w - m, box.y + m);
  cairo_line_to(cr, box.x + m, box.y + box.h - m);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double stroke = std::max(5.0, std::min(box.w, box.h) * 0.12);
  cairo_set_line_width(cr, stroke + 3);
  cairo_set_source_rgba(cr, 0.15, 0, 0, 0.9);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, stroke);
  set_colour(cr, hex(0xe8222c));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, stroke * 0.35);
  cairo_set_source_rgba(cr, 1, 0.6, 0.6, 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Greys out and darkens through `mask` (or the whole clip when null).
void grey_out(cairo_t* cr, cairo_pattern_t* mask) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  mask ? cairo_mask(cr, mask) : cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgba(cr, 0.02, 0.02, 0.08, 0.55);
  mask ? cairo_mask(cr, mask) : cairo_paint(cr);
  cairo_restore(cr);
}

// Marks a used help whose picture covers `area`: greyed and dimmed there, except above
// `keep_above` (the answer covers reach down to there, so that part looks the same either way;
// a short ramp hides the seam), and a red X over `x_box`.
void mark_used_area(cairo_t* cr, Rect area, Rect x_box, double keep_above) {
  cairo_save(cr);
  cairo_rectangle(cr, area.x, area.y, area.w, area.h);
  cairo_clip(cr);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, keep_above, 0, keep_above + 14);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 0, 0, 0, 1);
  grey_out(cr, ramp);
  cairo_pattern_destroy(ramp);
  red_x(cr, x_box);
  cairo_restore(cr);
}

void caption(cairo_t* cr, const char* text, Rect box) {
  text_centered(cr, text, box, {.size = 10, .fill = pal::gold_light, .outline = 2, .outline_colour = pal::ink});
}

void skip_card(cairo_t* cr, const SkipCard& s, bool used) {
  const Rect r = s.card;
  rounded_rect(cr, r, 7);
  glow_path(cr, pal::cyan, 8, 0.3);
  cairo_pattern_t* g = cairo_pattern_create_linear(r.x, r.y, r.x + r.w, r.y + r.h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.26, 0.36, 0.92);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.06, 0.48);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  stroke_path(cr, pal::gold, 2);
  // Double arrow pointing right, the word, and the number badge in the top-right corner.
  const double cx = r.x + r.w / 2, cy = r.y + r.h * 0.44, a = std::min(r.w, r.h) * 0.16;
  for (int i = 0; i < 2; ++i) {
    const double ox = cx - a * 0.55 + i * a * 1.1;
    cairo_move_to(cr, ox - a * 0.5, cy - a);
    cairo_line_to(cr, ox + a * 0.6, cy);
    cairo_line_to(cr, ox - a * 0.5, cy + a);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  glow_path(cr, pal::gold_light, 7, 0.4);
  stroke_path(cr, pal::gold_light, 3.5);
  const double text_h = std::min(14.0, r.h * 0.2);
  text_centered(cr, "SKIP", {r.x + 3, r.y + r.h - text_h - 5, r.w - 6, text_h},
                {.size = text_h, .fill = pal::white, .outline = 2});
  const double br = 7;
  const double bx = r.x + r.w - br - 3, by = r.y + br + 3;
  cairo_arc(cr, bx, by, br, 0, 2 * pi);
  set_colour(cr, pal::gold);
  cairo_fill(cr);
  text_centered(cr, std::to_string(s.number), {bx - br, by - br, 2 * br, 2 * br}, {.size = 11, .fill = pal::ink});
  if (used) {
    cairo_save(cr);
    rounded_rect(cr, {r.x - 1, r.y - 1, r.w + 2, r.h + 2}, 8);
    cairo_clip(cr);
    grey_out(cr, nullptr);
    red_x(cr, r);
    cairo_restore(cr);
  }
}

void bust(cairo_t* cr, double cx, double head_y, double scale, Rgb shirt, Rgb skin, Rgb hair) {
  // Shoulders.
  cairo_move_to(cr, cx - 15 * scale, head_y + 34 * scale);
  cairo_curve_to(cr, cx - 15 * scale, head_y + 16 * scale, cx - 8 * scale, head_y + 12 * scale, cx, head_y + 12 * scale);
  cairo_curve_to(cr, cx + 8 * scale, head_y + 12 * scale, cx + 15 * scale, head_y + 16 * scale, cx + 15 * scale,
                 head_y + 34 * scale);
  cairo_close_path(cr);
  set_colour(cr, shirt);
  cairo_fill(cr);
  cairo_arc(cr, cx, head_y, 8.5 * scale, 0, 2 * pi);
  set_colour(cr, skin);
  cairo_fill(cr);
  cairo_arc(cr, cx, head_y - 1.5 * scale, 9 * scale, pi * 1.05, pi * 1.95);
  cairo_close_path(cr);
  set_colour(cr, hair);
  cairo_fill(cr);
}

void guests(cairo_t* cr, bool used) {
  // Dark displays for the answer digits.
  for (double x : guest_digit_x) {
    rounded_rect(cr, {x - 3, guest_digit_y - 3, 23, 33}, 3);
    set_colour(cr, pal::gold_dark);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 1, guest_digit_y - 1, 19, 29);
    set_colour(cr, hex(0x04030e));
    cairo_fill(cr);
  }
  light_spot(cr, 312, 400, 70, pal::cyan, 0.25);
  const std::array<Rgb, 3> shirts = {hex(0xc0392b), hex(0x2e86de), hex(0x27ae60)};
  const std::array<Rgb, 3> hair = {hex(0x3b2314), hex(0xe0b040), hex(0x1a1a1a)};
  const std::array<Rgb, 3> skin = {hex(0xf2c6a0), hex(0xe8b48a), hex(0xa8734a)};
  for (int i = 0; i < 3; ++i) bust(cr, guest_digit_x[i] + 8.5, 390, 1.05, shirts[i], skin[i], hair[i]);
  // Desk in front of them.
  const Rect desk{240, 424, 120, 32};
  rounded_rect(cr, desk, 6);
  fill_path_vgradient(cr, desk.y, desk.y + desk.h, {{0, {0.45, 0.20, 0.70}}, {1, {0.16, 0.04, 0.30}}});
  stroke_path(cr, pal::gold, 2);
  caption(cr, "GUESTS", {desk.x, desk.y + 8, desk.w, 16});
  if (used) {
    mark_used_area(cr, {233, 335, 134, 124}, {262, 378, 76, 78}, cover_bottom);
  }
}

void audience(cairo_t* cr, bool used) {
  light_spot(cr, 446, 400, 80, pal::violet, 0.4);
  // Audience heads at the bottom, holding up the boards on sticks.
  const std::array<double, 4> holder_x = {472, 424, 470, 420};
  for (std::size_t i = 0; i < placards.size(); ++i) {
    const Rect& p = placards[i];
    cairo_move_to(cr, holder_x[i], p.y + p.h);
    cairo_line_to(cr, holder_x[i], 462);
    stroke_path(cr, hex(0x8a5a2a), 3);
  }
  const std::array<Rgb, 5> shirts = {hex(0x5b2c83), hex(0x2c3e8f), hex(0x7a2a5a), hex(0x245e7a), hex(0x4a2c90)};
  // Kept inside the placards' picture, which ends at y 476.
  cairo_save(cr);
  cairo_rectangle(cr, 382, 352, 118, 124);
  cairo_clip(cr);
  for (int i = 0; i < 5; ++i) {
    const double x = 394 + i * 23.0;
    bust(cr, x, 454, 0.85, shirts[static_cast<std::size_t>(i)], hex(0xd9a77e), hex(0x2a1a10));
  }
  cairo_restore(cr);
  for (const Rect& p : placards) {
    rounded_rect(cr, {p.x + 1.5, p.y + 2, p.w, p.h}, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    rounded_rect(cr, p, 3);
    fill_path_vgradient(cr, p.y, p.y + p.h, {{0, {1.0, 0.99, 0.95}}, {1, {0.95, 0.91, 0.80}}});
    stroke_path(cr, pal::gold_dark, 1.2);
  }
  if (used) {
    mark_used_area(cr, {382, 352, 118, 124}, {396, 376, 100, 98}, cover_bottom);
  }
}

void suit(cairo_t* cr, int kind, double cx, double cy, double s) {
  if (kind == 0) {  // heart
    cairo_move_to(cr, cx, cy + s);
    cairo_curve_to(cr, cx - s * 1.6, cy - s * 0.2, cx - s * 0.6, cy - s * 1.4, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.6, cy - s * 1.4, cx + s * 1.6, cy - s * 0.2, cx, cy + s);
  } else if (kind == 1) {  // spade
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx - s * 1.6, cy + s * 0.2, cx - s * 0.6, cy + s * 1.2, cx - s * 0.1, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 1.1);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 1.1);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.4);
    cairo_curve_to(cr, cx + s * 0.6, cy + s * 1.2, cx + s * 1.6, cy + s * 0.2, cx, cy - s);
  } else {  // diamond
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx + s * 0.7, cy);
    cairo_line_to(cr, cx, cy + s);
    cairo_line_to(cr, cx - s * 0.7, cy);
  }
  cairo_close_path(cr);
  set_colour(cr, kind == 1 ? hex(0x15152a) : hex(0xd01c28));
  cairo_fill(cr);
}

void cards(cairo_t* cr, bool used) {
  const double pivot_x = 554, pivot_y = 452;
  light_spot(cr, pivot_x, 405, 60, pal::gold, 0.25);
  const std::array<double, 4> angles = {-15, -5, 5, 15};
  const std::array<const char*, 4> ranks = {"J", "Q", "K", "A"};
  for (std::size_t i = 0; i < angles.size(); ++i) {
    cairo_save(cr);
    cairo_translate(cr, pivot_x, pivot_y);
    cairo_rotate(cr, angles[i] * pi / 180);
    const Rect r{-16, -86, 32, 50};
    rounded_rect(cr, {r.x + 1.5, r.y + 1.5, r.w, r.h}, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    rounded_rect(cr, r, 4);
    set_colour(cr, pal::cream);
    cairo_fill_preserve(cr);
    stroke_path(cr, pal::gold_dark, 1.2);
    const int kind = static_cast<int>(i % 3);
    text_centered(cr, ranks[i], {r.x + 2, r.y + 2, 11, 11},
                  {.size = 10, .fill = kind == 1 ? hex(0x15152a) : hex(0xd01c28)});
    suit(cr, kind, 0, r.y + r.h * 0.58, 8);
    cairo_restore(cr);
  }
  caption(cr, "CARDS", {520, 440, 68, 14});
  if (used) {
    mark_used_area(cr, {500, 354, 92, 114}, {512, 362, 76, 92}, 0);
  }
}

void seconds_clock(cairo_t* cr) {
  const double cx = seconds_spot.x + seconds_spot.w / 2, cy = seconds_spot.y + seconds_spot.h / 2;
  const double r = 24.5;
  cairo_arc(cr, cx, cy, r, 0, 2 * pi);
  glow_path(cr, pal::cyan, 10, 0.4);
  fill_path_vgradient(cr, cy - r, cy + r, {{0, pal::gold_light}, {1, pal::gold_dark}});
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r - 3, 0, 2 * pi);
  cairo_pattern_t* face = cairo_pattern_create_radial(cx, cy - 6, 2, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(face, 0, 0.14, 0.16, 0.46);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.03, 0.03, 0.14);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  for (int i = 0; i < 12; ++i) {
    const double a = i * pi / 6;
    cairo_move_to(cr, cx + (r - 6) * std::cos(a), cy + (r - 6) * std::sin(a));
    cairo_line_to(cr, cx + (r - 4) * std::cos(a), cy + (r - 4) * std::sin(a));
  }
  stroke_path(cr, pal::cyan, 1.5, 0.7);
}

void draw_question_screen(cairo_t* cr, const UsedHelps& used) {
  studio_backdrop(cr, screen_w, screen_h);

  // Help console along the bottom.
  const Rect console{6, 364, 628, 114};
  rounded_rect(cr, console, 12);
  fill_path_vgradient(cr, console.y, console.y + console.h,
                      {{0, {0.10, 0.06, 0.30}, 0.85}, {1, {0.02, 0.01, 0.08}, 0.95}});
  stroke_path(cr, pal::gold, 1.5, 0.55);

  // Stage glow behind the answers.
  light_spot(cr, 310, 230, 170, pal::royal, 0.35);

  seconds_clock(cr);
  rounded_rect(cr, name_spot, 6);
  glow_path(cr, pal::gold, 8, 0.3);
  cairo_new_path(cr);
  dark_panel(cr, name_spot, 6, 1.6);
  dark_panel(cr, question_spot, 10, 2.5);

  // Frame of the small ladder the game lays there.
  spot_frame(cr, small_ladder_spot, 6, 10, 0.4, pal::ladder_well);

  // Title in the free space at the top left.
  text_centered(cr, "QUIZ", {10, 54, 150, 30},
                {.size = 28, .outline = 3, .outline_colour = hex(0x2a0848), .glow = 8, .gold_fill = true});
  text_centered(cr, "LADDER", {10, 84, 150, 24},
                {.size = 20, .fill = pal::white, .outline = 3, .outline_colour = hex(0x1a0a50), .glow = 6,
                 .glow_colour = pal::violet});
  sparkle(cr, 140, 58, 5, 0.9);
  sparkle(cr, 24, 100, 4, 0.7);

  light_spot(cr, 540, 90, 90, pal::violet, 0.35);
  sparkle(cr, 520, 60, 6, 0.8);
  sparkle(cr, 600, 120, 4, 0.7);
  sparkle(cr, 470, 30, 4, 0.6);

  constexpr std::array<Help, 3> skips = {Help::skip1, Help::skip2, Help::skip3};
  for (std::size_t i = 0; i < skip_cards.size(); ++i) skip_card(cr, skip_cards[i], used[skips[i]]);
  guests(cr, used[Help::guests]);
  audience(cr, used[Help::placards]);
  cards(cr, used[Help::cards]);
}

// Answer bars of the text cover: the game writes each answer at x 14, width 265, these tops.
constexpr std::array<double, 4> answer_text_y = {18, 64, 108, 154};

void make_text_cover(const Canvas& screen, const std::filesystem::path& file) {
  Canvas c(static_cast<int>(text_cover_spot.w), static_cast<int>(text_cover_spot.h));
  paint_crop(c, screen, text_cover_spot.x, text_cover_spot.y);
  cairo_t* cr = c.cr();
  for (std::size_t i = 0; i < answer_text_y.size(); ++i) {
    const double ty = answer_text_y[i];
    // Ends short of the yes button (screen x 454) so the button never cuts a bar.
    const Rect bar{1, ty - 6, 274, 31};
    const double tip = 10;
    cairo_move_to(cr, bar.x + tip, bar.y);
    cairo_line_to(cr, bar.x + bar.w - tip, bar.y);
    cairo_line_to(cr, bar.x + bar.w, bar.y + bar.h / 2);
    cairo_line_to(cr, bar.x + bar.w - tip, bar.y + bar.h);
    cairo_line_to(cr, bar.x + tip, bar.y + bar.h);
    cairo_line_to(cr, bar.x, bar.y + bar.h / 2);
    cairo_close_path(cr);
    fill_path_vgradient(cr, bar.y, bar.y + bar.h,
                        {{0, {0.16, 0.20, 0.60}}, {0.5, {0.06, 0.07, 0.30}}, {1, {0.03, 0.03, 0.16}}});
    stroke_path(cr, pal::gold, 1.8);
    // Number badge left of the text.
    cairo_arc(cr, 8, ty + 9.5, 6.5, 0, 2 * pi);
    set_colour(cr, pal::gold);
    cairo_fill(cr);
    text_centered(cr, std::to_string(i + 1), {1.5, ty + 3, 13, 13}, {.size = 10, .fill = pal::ink});
  }
  c.save(file);
}

// The four 122 x 101 answer pictures (relative to the cover) form a 2 x 2 block.
constexpr std::array<Rect, 4> answer_pictures = {{{32, 22, 122, 101}, {152, 22, 122, 101}, {32, 126, 122, 101},
                                                  {152, 126, 122, 101}}};

void make_picture_cover(const Canvas& screen, const std::filesystem::path& file) {
  Canvas c(static_cast<int>(picture_cover_spot.w), static_cast<int>(picture_cover_spot.h));
  paint_crop(c, screen, picture_cover_spot.x, picture_cover_spot.y);
  cairo_t* cr = c.cr();
  const Rect block{29, 19, 248, 211};
  rounded_rect(cr, block, 5);
  glow_path(cr, pal::gold, 12, 0.5);
  set_colour(cr, pal::gold);
  cairo_fill(cr);
  for (const Rect& p : answer_pictures) {
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    set_colour(cr, pal::night);
    cairo_fill(cr);
  }
  struct Badge {
    double x, y;
  };
  constexpr std::array<Badge, 4> badges = {{{18, 34}, {285, 34}, {18, 138}, {285, 138}}};
  for (std::size_t i = 0; i < badges.size(); ++i) {
    cairo_arc(cr, badges[i].x, badges[i].y, 8.5, 0, 2 * pi);
    glow_path(cr, pal::gold, 6, 0.5);
    set_colour(cr, pal::gold);
    cairo_fill(cr);
    text_centered(cr, std::to_string(i + 1), {badges[i].x - 8, badges[i].y - 8, 16, 16},
                  {.size = 13, .fill = pal::ink});
  }
  c.save(file);
}

enum class Button { yes, no, stop };

void make_button(const Canvas& screen, Button kind, const std::filesystem::path& file) {
  const Rect spot = kind == Button::yes ? yes_spot : kind == Button::no ? no_spot : stop_spot;
  // Disc centres and radii keep each button clear of the other two pictures' rectangles.
  const double cx = kind == Button::yes ? 30 : kind == Button::no ? 54 : 37.5;
  const double cy = kind == Button::yes ? 38 : kind == Button::no ? 41 : 42;
  const double r = kind == Button::stop ? 30.5 : 29;
  Canvas c(static_cast<int>(spot.w), static_cast<int>(spot.h));
  paint_crop(c, screen, spot.x, spot.y);
  cairo_t* cr = c.cr();

  const Rgb light = kind == Button::yes ? hex(0x6cf08a) : kind == Button::no ? hex(0xff6a6a) : hex(0xffb347);
  const Rgb dark = kind == Button::yes ? hex(0x0b6a22) : kind == Button::no ? hex(0x86101a) : hex(0xa8340a);
  cairo_arc(cr, cx, cy, r - 1, 0, 2 * pi);
  glow_path(cr, light, 4, 0.4);
  fill_path_vgradient(cr, cy - r, cy + r, {{0, pal::gold_light}, {1, pal::gold_dark}});
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r - 4.5, 0, 2 * pi);
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, 2, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // Gloss.
  cairo_save(cr);
  cairo_translate(cr, cx, cy - r * 0.42);
  cairo_scale(cr, r * 0.62, r * 0.32);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_fill(cr);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (kind == Button::yes) {
    cairo_move_to(cr, cx - 11, cy - 6);
    cairo_line_to(cr, cx - 3, cy + 2);
    cairo_line_to(cr, cx + 12, cy - 14);
  } else if (kind == Button::no) {
    cairo_move_to(cr, cx - 9, cy - 16);
    cairo_line_to(cr, cx + 9, cy - 2);
    cairo_move_to(cr, cx + 9, cy - 16);
    cairo_line_to(cr, cx - 9, cy - 2);
  }
  if (kind != Button::stop) {
    cairo_set_line_width(cr, 7);
    set_colour(cr, dark);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    set_colour(cr, pal::white);
    cairo_stroke(cr);
    text_centered(cr, kind == Button::yes ? "YES" : "NO", {cx - r + 6, cy + 4, 2 * r - 12, 16},
                  {.size = 15, .fill = pal::white, .outline = 2.5, .outline_colour = dark});
  } else {
    // Octagon sign with the words.
    for (int i = 0; i < 8; ++i) {
      const double a = pi / 8 + i * pi / 4;
      const double rr = r - 9;
      if (i == 0)
        cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
      else
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    set_colour(cr, hex(0xc81e1e));
    cairo_fill_preserve(cr);
    stroke_path(cr, pal::white, 1.5);
    text_centered(cr, "STOP", {cx - r + 10, cy - 8, 2 * r - 20, 16}, {.size = 15, .fill = pal::white});
  }
  c.save(file);
}

}  // namespace

void make_game_art(const std::filesystem::path& img) {
  Canvas screen(static_cast<int>(screen_w), static_cast<int>(screen_h));
  draw_question_screen(screen.cr(), {});
  screen.save(img / "fundo_jogo.jpg");
  make_text_cover(screen, img / "TAPA_RESP.JPG");
  make_picture_cover(screen, img / "TAPA_DESENHO.JPG");
  make_button(screen, Button::yes, img / "bt_sim.jpg");
  make_button(screen, Button::no, img / "bt_nao.jpg");
  make_button(screen, Button::stop, img / "bt_parar.jpg");

  // Each used-help picture is cut from the screen drawn with only that help used, so it shows
  // nothing of a neighbour's state.
  for (const HelpPicture& h : help_pictures) {
    Canvas used(static_cast<int>(screen_w), static_cast<int>(screen_h));
    draw_question_screen(used.cr(), only(h.help));
    Canvas out(static_cast<int>(h.spot.w), static_cast<int>(h.spot.h));
    paint_crop(out, used, h.spot.x, h.spot.y);
    out.save(img / h.file);
  }
}

}  // namespace qltools::art

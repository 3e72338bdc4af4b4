// The helps' drawings on the question screen, their used marks, and the faces of the four cards.
#include "art_helps.h"
#include "art_layout.h"

#include <cmath>
#include <numbers>
#include <string>

namespace qltools::art {
namespace {

constexpr double pi = std::numbers::pi;

// The skip cards stay clear of the strips where their zones overlap.
// A skip's card, a little inside its click zone.
Rect skip_card_rect(const layout::Help& skip) {
  const ql::Rect z = skip.zone;
  return {z.x + 3.0, z.y + 3.0, z.w - 6.0, z.h - 6.0};
}

// The guests' answer digits, written by the game above each guest.
constexpr std::array<ql::Rect, 3> guest_digits = layout::kGuestAnswers;

// The audience's placards; the game writes the option digit and the percentage on each, so they
// are light boards.
constexpr std::array<ql::Rect, 4> placards = layout::kPlacardBoards;

// The answer covers reach down to here over the guests and the placards: the parts of those helps
// above it look the same whether the help is used or not, so a cover never shows a stale piece.
constexpr double cover_bottom = layout::kCoverText.y + layout::kCoverText.h;

}  // namespace

UsedHelps only(std::size_t index) {
  UsedHelps used{};
  used.at(index) = true;
  return used;
}

std::string_view used_picture_file(const layout::Help& help) {
  const std::string_view name = help.used_picture;
  return name.substr(name.rfind('\\') + 1);
}

namespace {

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

// Paints a help's drawing, made apart in a group, and marks it when the help is used: greyed and
// dimmed where the drawing is (the background around it stays as it is), except above
// `keep_above` (the answer covers reach down to there, so that part looks the same either way; a
// short ramp hides the seam), and a red X over `x_box`.
void paint_help(cairo_t* cr, cairo_pattern_t* drawing, bool used, Rect x_box, double keep_above) {
  cairo_set_source(cr, drawing);
  cairo_paint(cr);
  if (used) {
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, keep_above, 0, keep_above + 14);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0, 0, 0, 1);
    cairo_push_group(cr);
    cairo_set_source(cr, drawing);
    cairo_mask(cr, ramp);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    grey_out(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(ramp);
    red_x(cr, x_box);
  }
  cairo_pattern_destroy(drawing);
}

// The word drawn under a help, in English.
std::string caption_of(const layout::Help& help) { return help.caption ? en(*help.caption) : ""; }

void caption(cairo_t* cr, std::string_view text, Rect box) {
  text_centered(cr, std::string(text), box,
                {.size = 10, .fill = pal::gold_light, .outline = 2, .outline_colour = pal::ink});
}

void skip_card(cairo_t* cr, const layout::Help& skip, bool used) {
  const Rect r = skip_card_rect(skip);
  const std::string word = caption_of(skip);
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
  text_centered(cr, std::string(word), {r.x + 3, r.y + r.h - text_h - 5, r.w - 6, text_h},
                {.size = text_h, .fill = pal::white, .outline = 2});
  const double br = 7;
  const double bx = r.x + r.w - br - 3, by = r.y + br + 3;
  cairo_arc(cr, bx, by, br, 0, 2 * pi);
  set_colour(cr, pal::gold);
  cairo_fill(cr);
  text_centered(cr, std::to_string(layout::skip_number(skip)), {bx - br, by - br, 2 * br, 2 * br},
                {.size = 11, .fill = pal::ink});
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
  cairo_curve_to(cr, cx - 15 * scale, head_y + 16 * scale, cx - 8 * scale, head_y + 12 * scale, cx,
                 head_y + 12 * scale);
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

void guests(cairo_t* cr, std::string_view word, bool used) {
  // Dark displays for the answer digits.
  for (const ql::Rect& d : guest_digits) {
    rounded_rect(cr, {d.x - 3.0, d.y - 3.0, d.w + 6.0, d.h + 6.0}, 3);
    set_colour(cr, pal::gold_dark);
    cairo_fill(cr);
    cairo_rectangle(cr, d.x - 1, d.y - 1, d.w + 2, d.h + 2);
    set_colour(cr, hex(0x04030e));
    cairo_fill(cr);
  }
  light_spot(cr, 312, 400, 70, pal::cyan, 0.25);
  cairo_push_group(cr);
  const std::array<Rgb, 3> shirts = {hex(0xc0392b), hex(0x2e86de), hex(0x27ae60)};
  const std::array<Rgb, 3> hair = {hex(0x3b2314), hex(0xe0b040), hex(0x1a1a1a)};
  const std::array<Rgb, 3> skin = {hex(0xf2c6a0), hex(0xe8b48a), hex(0xa8734a)};
  for (std::size_t i = 0; i < 3; ++i)
    bust(cr, guest_digits[i].x + guest_digits[i].w / 2.0, 390, 1.05, shirts[i], skin[i], hair[i]);
  // Desk in front of them.
  const Rect desk{240, 424, 120, 32};
  rounded_rect(cr, desk, 6);
  fill_path_vgradient(cr, desk.y, desk.y + desk.h, {{0, {0.45, 0.20, 0.70}}, {1, {0.16, 0.04, 0.30}}});
  stroke_path(cr, pal::gold, 2);
  caption(cr, word, {desk.x, desk.y + 8, desk.w, 16});
  paint_help(cr, cairo_pop_group(cr), used, {262, 378, 76, 78}, cover_bottom);
}

void audience(cairo_t* cr, bool used) {
  light_spot(cr, 446, 400, 80, pal::violet, 0.4);
  cairo_push_group(cr);
  // Audience heads at the bottom, holding up the boards on sticks.
  for (const ql::Rect& p : placards) {
    const double stick_x = p.x + p.w / 2.0;
    cairo_move_to(cr, stick_x, p.y + p.h);
    cairo_line_to(cr, stick_x, 462);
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
  for (const ql::Rect& board : placards) {
    const Rect p = to_art(board);
    rounded_rect(cr, {p.x + 1.5, p.y + 2, p.w, p.h}, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    rounded_rect(cr, p, 3);
    fill_path_vgradient(cr, p.y, p.y + p.h, {{0, {1.0, 0.99, 0.95}}, {1, {0.95, 0.91, 0.80}}});
    stroke_path(cr, pal::gold_dark, 1.2);
  }
  // Every board lies below the answer covers, so the used mark greys the whole audience.
  paint_help(cr, cairo_pop_group(cr), used, {396, 376, 100, 98}, 0);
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

void cards(cairo_t* cr, std::string_view word, bool used) {
  const double pivot_x = 554, pivot_y = 452;
  light_spot(cr, pivot_x, 405, 60, pal::gold, 0.25);
  // The fan stays inside the used picture, shadows included.
  cairo_push_group(cr);
  const std::array<double, 4> angles = {-14, -5, 5, 14};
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
  caption(cr, word, {520, 440, 68, 14});
  paint_help(cr, cairo_pop_group(cr), used, {512, 362, 76, 92}, 0);
}

// The faces of the four cards the player can draw, in the game's order: king, ace, two, three.
struct CardFace {
  const char* file;
  const char* rank;
  const char* name;
  int suit;  // as suit(): 0 heart, 1 spade, 2 diamond
  int pips;  // suit marks in the middle; 0 for the king's crown
};
constexpr std::array<CardFace, 4> card_faces = {{{"rei.jpg", "K", "KING", 0, 0},
                                                 {"as.jpg", "A", "ACE", 1, 1},
                                                 {"dois.jpg", "2", "TWO", 0, 2},
                                                 {"tres.jpg", "3", "THREE", 2, 3}}};

void crown(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s, cy + s * 0.6);
  cairo_line_to(cr, cx - s, cy - s * 0.5);
  cairo_line_to(cr, cx - s * 0.5, cy);
  cairo_line_to(cr, cx, cy - s * 0.8);
  cairo_line_to(cr, cx + s * 0.5, cy);
  cairo_line_to(cr, cx + s, cy - s * 0.5);
  cairo_line_to(cr, cx + s, cy + s * 0.6);
  cairo_close_path(cr);
  fill_path_vgradient(cr, cy - s, cy + s, {{0, pal::gold_light}, {1, pal::gold_dark}});
  stroke_path(cr, pal::gold_dark, 1.2);
  for (double dx : {-s * 0.5, 0.0, s * 0.5}) {
    cairo_arc(cr, cx + dx, cy + s * 0.3, s * 0.14, 0, 2 * pi);
    set_colour(cr, hex(0xd01c28));
    cairo_fill(cr);
  }
  for (double dx : {-s, 0.0, s}) {
    cairo_arc(cr, cx + dx, cy - (dx == 0 ? s * 0.8 : s * 0.5), s * 0.12, 0, 2 * pi);
    set_colour(cr, pal::gold_light);
    cairo_fill(cr);
  }
}

void card_face(cairo_t* cr, const CardFace& f) {
  const Rect card{17, 9, 58, 82};
  const Rgb ink = f.suit == 1 ? hex(0x15152a) : hex(0xd01c28);
  // A dark stage over the fan, so the drawn card stands alone.
  rounded_rect(cr, {3, 3, 86, 108}, 8);
  fill_path_vgradient(cr, 3, 111, {{0, {0.08, 0.05, 0.24}}, {1, {0.02, 0.01, 0.08}}});
  stroke_path(cr, pal::gold, 1.2, 0.6);
  light_spot(cr, card.x + card.w / 2, card.y + card.h / 2, 40, pal::gold, 0.55);
  rounded_rect(cr, card, 6);
  glow_path(cr, pal::gold_light, 6, 0.7);
  set_colour(cr, pal::cream);
  cairo_fill_preserve(cr);
  stroke_path(cr, pal::gold_dark, 1.5);
  rounded_rect(cr, {card.x + 4, card.y + 4, card.w - 8, card.h - 8}, 3);
  stroke_path(cr, ink, 0.8, 0.45);
  // The rank and a small suit in two corners, the second upside down.
  for (int corner = 0; corner < 2; ++corner) {
    cairo_save(cr);
    if (corner == 1) {
      cairo_translate(cr, card.x + card.w / 2, card.y + card.h / 2);
      cairo_rotate(cr, pi);
      cairo_translate(cr, -(card.x + card.w / 2), -(card.y + card.h / 2));
    }
    text_centered(cr, f.rank, {card.x + 5, card.y + 6, 13, 13}, {.size = 13, .fill = ink});
    suit(cr, f.suit, card.x + 11.5, card.y + 25, 4);
    cairo_restore(cr);
  }
  const double cx = card.x + card.w / 2, cy = card.y + card.h / 2;
  if (f.pips == 0) {
    crown(cr, cx, cy - 2, 13);
    text_centered(cr, "K", {cx - 10, cy + 9, 20, 16}, {.size = 15, .fill = ink});
  } else {
    const double size = f.pips == 1 ? 14 : f.pips == 2 ? 9 : 8;
    const double gap = f.pips == 2 ? 22 : 20;
    for (int i = 0; i < f.pips; ++i) suit(cr, f.suit, cx, cy + (i - (f.pips - 1) / 2.0) * gap, size);
  }
  text_centered(cr, f.name, {6, 95, 80, 15}, {.size = 13, .outline = 2, .outline_colour = pal::ink, .gold_fill = true});
}

}  // namespace

void draw_helps(cairo_t* cr, const UsedHelps& used) {
  for (std::size_t i = 0; i < layout::kHelps.size(); ++i) {
    const layout::Help& help = layout::kHelps[i];
    switch (help.kind) {
      case layout::HelpKind::Skip:
        skip_card(cr, help, used[i]);
        break;
      case layout::HelpKind::Guests:
        guests(cr, caption_of(help), used[i]);
        break;
      case layout::HelpKind::Placards:
        audience(cr, used[i]);
        break;
      case layout::HelpKind::Cards:
        cards(cr, caption_of(help), used[i]);
        break;
    }
  }
}

void make_card_pictures(const Canvas& screen, const std::filesystem::path& img) {
  const ql::Rect& spot = layout::kCardShown;
  for (const CardFace& f : card_faces) {
    Canvas c(spot.w, spot.h);
    paint_crop(c, screen, spot.x, spot.y);
    card_face(c.cr(), f);
    c.save(img / f.file);
  }
}

}  // namespace qltools::art

// The prize-announcement screen, the logo, the level marker and the small ladders of the question screen.
#include "art.h"
#include "art_layout.h"
#include "art_parts.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "bank/ladder.h"
#include "screens/valendo_layout.h"

namespace qltools::art {
namespace {

// Where the game lays the level marker for each level (left, top), level 1 first: the ladder's
// own places, and the marker and logo as the announcement screen's layout has them.
struct MarkerSpot {
  int left, top;
};
constexpr std::array<MarkerSpot, 16> marker_spots = [] {
  std::array<MarkerSpot, 16> spots{};
  for (std::size_t i = 0; i < spots.size(); ++i) spots[i] = {ql::kLadder[i].marker_left, ql::kLadder[i].marker_top};
  return spots;
}();

constexpr int marker_size = ql::layout::valendo::kMarkerSize;
const Rect logo_spot = to_art(ql::layout::valendo::kLogo);
// The flat colour of a marker socket: the marker picture is drawn on the same colour so it
// sits seamlessly in any socket.
const Rgb socket_colour = hex(0x120c3a);

Rect plate_of(int level) {
  const MarkerSpot& m = marker_spots[level - 1];
  if (level == 16) return {m.left + 34.0, m.top - 1.0, 172, 34};
  return {m.left + 34.0, m.top + 3.0, 120, 26};
}

void ribbon(cairo_t* cr, Rect r, const std::string& text) {
  const double notch = r.h * 0.35;
  cairo_move_to(cr, r.x, r.y);
  cairo_line_to(cr, r.x + r.w, r.y);
  cairo_line_to(cr, r.x + r.w - notch, r.y + r.h / 2);
  cairo_line_to(cr, r.x + r.w, r.y + r.h);
  cairo_line_to(cr, r.x, r.y + r.h);
  cairo_line_to(cr, r.x + notch, r.y + r.h / 2);
  cairo_close_path(cr);
  glow_path(cr, pal::violet, 10, 0.5);
  fill_path_vgradient(cr, r.y, r.y + r.h, {{0, {0.62, 0.25, 0.85}}, {1, {0.28, 0.06, 0.50}}});
  stroke_path(cr, pal::gold, 1.2, 0.9);
  text_centered(cr, text, {r.x + notch, r.y, r.w - 2 * notch, r.h},
                {.size = r.h * 0.62, .fill = pal::gold_light, .outline = 2, .outline_colour = hex(0x2a0848)});
}

// A glowing gold ladder climbing from the bottom left to the top right behind the plates.
void ladder_motif(cairo_t* cr) {
  cairo_save(cr);
  const double x0 = 40, y0 = 500, x1 = 620, y1 = -20;
  const double dx = x1 - x0, dy = y1 - y0;
  const double len = std::hypot(dx, dy);
  const double nx = -dy / len * 22, ny = dx / len * 22;  // half the rail spacing
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, x0 + side * nx, y0 + side * ny);
    cairo_line_to(cr, x1 + side * nx, y1 + side * ny);
  }
  for (int i = 1; i < 24; ++i) {
    const double t = i / 24.0;
    cairo_move_to(cr, x0 + dx * t - nx, y0 + dy * t - ny);
    cairo_line_to(cr, x0 + dx * t + nx, y0 + dy * t + ny);
  }
  glow_path(cr, pal::gold, 9, 0.10);
  stroke_path(cr, pal::gold, 2, 0.16);
  cairo_restore(cr);
}

// One rail per column holds the markers: a flat area of the marker's background colour reaching a
// little past every marker spot (so a marker's edges always land on that colour), rimmed in gold on
// three sides and meeting the plates on the right. Drawn after the plates so their glow stays out.
void marker_rails(cairo_t* cr) {
  constexpr double margin = 2, rim = 2;
  for (int first = 0; first < 16;) {
    int last = first;
    while (last + 1 < 16 && marker_spots[last + 1].left == marker_spots[first].left) ++last;
    double top = marker_spots[first].top, bottom = top;
    for (int i = first; i <= last; ++i) {
      top = std::min(top, double(marker_spots[i].top));
      bottom = std::max(bottom, double(marker_spots[i].top + marker_size));
    }
    const double left = marker_spots[first].left - margin, right = marker_spots[first].left + 34.0;
    const Rect flat{left, top - margin, right - left, bottom - top + 2 * margin};
    rounded_rect(cr, {flat.x - rim - 1, flat.y - rim - 1, flat.w + rim + 1, flat.h + 2 * rim + 2}, 4);
    glow_path(cr, pal::gold, 8, 0.3);
    set_colour(cr, pal::gold_dark);
    cairo_fill(cr);
    cairo_rectangle(cr, flat.x - 1, flat.y - 1, flat.w + 1, flat.h + 2);
    set_colour(cr, hex(0x050318));
    cairo_fill(cr);
    cairo_rectangle(cr, flat.x, flat.y, flat.w, flat.h);
    set_colour(cr, socket_colour);
    cairo_fill(cr);
    first = last + 1;
  }
}

void make_prize_board(const std::filesystem::path& img) {
  Canvas c(static_cast<int>(screen_w), static_cast<int>(screen_h));
  cairo_t* cr = c.cr();
  studio_backdrop(cr, screen_w, screen_h);
  ladder_motif(cr);
  light_spot(cr, 520, 40, 160, pal::gold, 0.18);

  // Frame for the logo the game lays at the top left.
  spot_frame(cr, logo_spot, 7, 14, 0.45, pal::night);

  for (int level = 1; level <= 16; ++level) {
    const Rect p = plate_of(level);
    const std::string amount = money(ladder_amounts[level - 1]);
    if (level == 16) {
      rounded_rect(cr, p, 10);
      glow_path(cr, pal::gold, 22, 0.7);
      cairo_new_path(cr);
      gold_plate(cr, p, 10, true);
      text_centered(cr, amount, {p.x + 6, p.y, p.w - 12, p.h}, {.size = 23, .fill = hex(0x3a1400), .outline = 0});
      sparkle(cr, p.x + p.w - 6, p.y + 5, 7, 0.9);
      sparkle(cr, p.x + 8, p.y + p.h - 4, 5, 0.8);
    } else {
      const bool milestone = level == 5 || level == 10 || level == 15;
      rounded_rect(cr, p, 8);
      glow_path(cr, milestone ? pal::gold : pal::cyan, 8, milestone ? 0.35 : 0.18);
      cairo_new_path(cr);
      gold_plate(cr, p, 8, false);
      text_centered(cr, std::to_string(level), {p.x + 5, p.y, 18, p.h}, {.size = 11, .fill = pal::gold, .outline = 0});
      text_centered(cr, amount, {p.x + 22, p.y, p.w - 30, p.h},
                    {.size = 17, .fill = milestone ? pal::gold_light : pal::white, .outline = 2});
    }
  }

  ribbon(cr, {130, 280, 104, 22}, en(Word::art_round_1));
  ribbon(cr, {298, 182, 88, 22}, en(Word::art_round_2));
  ribbon(cr, {552, 106, 84, 22}, en(Word::art_round_3));
  ribbon(cr, {300, 17, 82, 24}, en(Word::art_final));
  marker_rails(cr);

  // Headline in the free corner at the bottom right.
  namespace L = ql::layout::valendo;
  light_spot(cr, L::kStarX, L::kStarY + 12, 110, pal::violet, 0.45);
  star_path(cr, L::kStarX, L::kStarY, L::kStarRadius, 24, 5);
  glow_path(cr, pal::gold, 16, 0.5);
  cairo_pattern_t* g = cairo_pattern_create_radial(L::kStarX - 8, L::kStarY - 18, 4, L::kStarX, L::kStarY, 60);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.65);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.52, 0.06);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The screen writes the stake under the word.
  text_centered(cr, en(Word::art_play), to_art(ql::layout::valendo::kPlay),
                {.size = 16, .fill = pal::white, .outline = 3});
  sparkle(cr, 490, 300, 6, 0.9);
  sparkle(cr, 612, 330, 5, 0.8);
  sparkle(cr, 600, 262, 4, 0.7);
  c.save(img / "fundo_valendo.jpg");
}

void make_marker(const std::filesystem::path& img) {
  Canvas c(marker_size, marker_size);
  cairo_t* cr = c.cr();
  set_colour(cr, socket_colour);
  cairo_paint(cr);
  light_spot(cr, 16, 16, 14, pal::gold, 0.5);
  // Arrow pointing right at the plate.
  cairo_move_to(cr, 5, 10);
  cairo_line_to(cr, 15, 10);
  cairo_line_to(cr, 15, 5);
  cairo_line_to(cr, 27, 16);
  cairo_line_to(cr, 15, 27);
  cairo_line_to(cr, 15, 22);
  cairo_line_to(cr, 5, 22);
  cairo_close_path(cr);
  glow_path(cr, pal::gold_light, 4, 0.5);
  fill_path_vgradient(cr, 5, 27, {{0, {1.0, 0.96, 0.70}}, {0.5, {0.98, 0.76, 0.18}}, {1, {0.70, 0.42, 0.04}}});
  stroke_path(cr, hex(0x5a3000), 1);
  sparkle(cr, 9, 12, 3.5, 0.9);
  c.save(img / "marcador.jpg");
}

// The "Quiz Ladder" logo in the logo spot's size; `bright` is the second frame of its flicker.
void draw_logo(cairo_t* cr, bool bright) {
  const double w = logo_spot.w, h = logo_spot.h;
  cairo_pattern_t* bg = cairo_pattern_create_radial(w / 2, h / 2, 4, w / 2, h / 2, w * 0.7);
  cairo_pattern_add_color_stop_rgb(bg, 0, 0.32, 0.12, 0.62);
  cairo_pattern_add_color_stop_rgb(bg, 0.6, 0.10, 0.08, 0.38);
  cairo_pattern_add_color_stop_rgb(bg, 1, 0.03, 0.02, 0.12);
  cairo_set_source(cr, bg);
  cairo_paint(cr);
  cairo_pattern_destroy(bg);
  light_spot(cr, w / 2, h / 2, w * 0.55, pal::gold, bright ? 0.35 : 0.18);

  // A small gold ladder standing behind the words.
  cairo_save(cr);
  cairo_move_to(cr, 70, 104);
  cairo_line_to(cr, 80, 8);
  cairo_move_to(cr, 103, 104);
  cairo_line_to(cr, 93, 8);
  for (int i = 0; i < 7; ++i) {
    const double y = 96 - i * 14.0;
    const double inset = (104 - y) / 96 * 10;
    cairo_move_to(cr, 70 + inset, y);
    cairo_line_to(cr, 103 - inset, y);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  glow_path(cr, pal::gold, bright ? 12 : 8, bright ? 0.6 : 0.35);
  stroke_path(cr, pal::gold, 3, 0.85);
  cairo_restore(cr);

  text_centered(cr, en(Word::art_quiz), {6, 10, w - 12, 46},
                {.size = 44,
                 .outline = 4,
                 .outline_colour = hex(0x2a0848),
                 .glow = bright ? 16.0 : 10.0,
                 .glow_colour = bright ? pal::gold_light : pal::gold,
                 .gold_fill = true});
  text_centered(cr, en(Word::art_ladder), {6, 60, w - 12, 36},
                {.size = 31,
                 .fill = pal::white,
                 .outline = 4,
                 .outline_colour = hex(0x1a0a50),
                 .glow = bright ? 14.0 : 8.0,
                 .glow_colour = bright ? pal::cyan : pal::violet});

  struct Spark {
    double x, y, size;
  };
  constexpr std::array<Spark, 4> frame_a = {{{20, 14, 6}, {152, 58, 5}, {30, 100, 4}, {140, 12, 4}}};
  constexpr std::array<Spark, 4> frame_b = {{{150, 20, 7}, {18, 60, 5}, {146, 100, 5}, {60, 12, 4}}};
  for (const Spark& s : bright ? frame_b : frame_a) sparkle(cr, s.x, s.y, s.size, bright ? 1.0 : 0.8);

  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  stroke_path(cr, pal::gold, 2, bright ? 0.9 : 0.6);
}

void make_logo(const std::filesystem::path& file, bool bright) {
  Canvas c(logo_spot.w, logo_spot.h);
  draw_logo(c.cr(), bright);
  c.save(file);
}

// The desktop's icon: the logo on a rounded tile, 256 x 256 with a clear background (PNG).
// The full logo on a rounded tile `size` pixels wide: for the large icons and the scalable one.
void draw_icon_logo(cairo_t* cr, double size) {
  const double scale = (size - size / 32) / logo_spot.w;
  const double inset = size / 64;
  const double top = (size - logo_spot.h * scale) / 2;
  cairo_save(cr);
  rounded_rect(cr, {inset, top, size - 2 * inset, logo_spot.h * scale}, size / 10.7);
  cairo_clip(cr);
  cairo_translate(cr, inset, top);
  cairo_scale(cr, scale, scale);
  draw_logo(cr, true);
  cairo_restore(cr);
}

// A mark that still reads at 16 pixels, where the words cannot: a gold ladder with a star on
// top, on the logo's purple tile.
void draw_icon_mark(cairo_t* cr, double size) {
  const double s = size;
  rounded_rect(cr, {0.5, 0.5, s - 1, s - 1}, s * 0.2);
  cairo_pattern_t* bg = cairo_pattern_create_radial(s / 2, s * 0.4, 1, s / 2, s / 2, s * 0.75);
  cairo_pattern_add_color_stop_rgb(bg, 0, 0.36, 0.14, 0.68);
  cairo_pattern_add_color_stop_rgb(bg, 1, 0.08, 0.05, 0.30);
  cairo_set_source(cr, bg);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(bg);
  if (s >= 24) stroke_path(cr, pal::gold, 1, 0.7);

  cairo_save(cr);
  const double stroke = std::max(1.6, s * 0.085);
  cairo_move_to(cr, s * 0.28, s * 0.92);
  cairo_line_to(cr, s * 0.34, s * 0.34);
  cairo_move_to(cr, s * 0.72, s * 0.92);
  cairo_line_to(cr, s * 0.66, s * 0.34);
  for (const double y : {0.80, 0.62, 0.44}) {
    cairo_move_to(cr, s * 0.30, s * y);
    cairo_line_to(cr, s * 0.70, s * y);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke_path(cr, pal::gold, stroke);
  cairo_restore(cr);
  star_path(cr, s / 2, s * 0.2, s * 0.16, s * 0.07, 5);
  set_colour(cr, pal::gold_light);
  cairo_fill(cr);
}

// The desktop icon in the icon theme's sizes under `hicolor` (<size>x<size>/apps/quizladder.png
// and scalable/apps/quizladder.svg).
void make_icons(const std::filesystem::path& hicolor) {
  for (const int size : qltools::kIconSizes) {
    const auto file = hicolor / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "quizladder.png";
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    if (size >= qltools::kIconLogoSize)
      draw_icon_logo(cr, size);
    else
      draw_icon_mark(cr, size);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
  }
  const auto svg = hicolor / "scalable" / "apps" / "quizladder.svg";
  std::filesystem::create_directories(svg.parent_path());
  cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), 256, 256);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  draw_icon_logo(cr, 256);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + svg.string() + ": " + cairo_status_to_string(status));
}

// Small 16-step ladder of the question screen with level `current` lit. Its background is the flat
// colour the question screen paints in its frame, so the edges never show.
void make_small_ladder(const std::filesystem::path& file, int current) {
  constexpr double w = 108, h = 184, row = 11, top = 4;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = c.cr();
  set_colour(cr, pal::ladder_well);
  cairo_paint(cr);
  for (int level = 16; level >= 1; --level) {
    const double y = top + (16 - level) * row;
    const Rect r{4, y + 0.5, 98, row - 1};
    const std::string amount = money(ladder_amounts[level - 1]);
    const bool milestone = level == 5 || level == 10 || level == 15 || level == 16;
    if (level == current) {
      rounded_rect(cr, {r.x - 1, r.y - 0.5, r.w + 2, r.h + 1}, 4);
      glow_path(cr, pal::gold, 5, 0.6);
      cairo_new_path(cr);
      gold_plate(cr, {r.x - 1, r.y - 0.5, r.w + 2, r.h + 1}, 4, true);
      text_centered(cr, std::to_string(level), {r.x + 1, r.y, 14, r.h}, {.size = 8.5, .fill = hex(0x3a1400)});
      text_centered(cr, amount, {r.x + 18, r.y, r.w - 30, r.h}, {.size = 9.5, .fill = hex(0x2a0c00)});
      star_path(cr, r.x + r.w - 6, r.y + r.h / 2, 4.5, 2, 5);
      set_colour(cr, hex(0x6a2c00));
      cairo_fill(cr);
    } else if (level < current) {
      rounded_rect(cr, r, 3);
      set_colour(cr, hex(0x141a4a));
      cairo_fill(cr);
      text_centered(cr, std::to_string(level), {r.x + 1, r.y, 14, r.h}, {.size = 8, .fill = hex(0x5a6290)});
      text_centered(cr, amount, {r.x + 18, r.y, r.w - 30, r.h}, {.size = 9, .fill = hex(0x6e76a6)});
      // Tick for a level already passed.
      cairo_move_to(cr, r.x + r.w - 10, r.y + r.h / 2);
      cairo_line_to(cr, r.x + r.w - 7, r.y + r.h - 2);
      cairo_line_to(cr, r.x + r.w - 2, r.y + 1.5);
      stroke_path(cr, hex(0x3cc860), 1.6);
    } else {
      text_centered(cr, std::to_string(level), {r.x + 1, r.y, 14, r.h},
                    {.size = 8, .fill = milestone ? pal::gold : hex(0x8fa4e8)});
      text_centered(cr, amount, {r.x + 18, r.y, r.w - 30, r.h},
                    {.size = 9.5, .fill = milestone ? pal::gold_light : pal::white});
    }
  }
  c.save(file);
}

}  // namespace

void make_ladder_art(const std::filesystem::path& img) {
  make_prize_board(img);
  make_marker(img);
  make_logo(img / "logo_a.jpg", false);
  make_logo(img / "logo_b.jpg", true);
  make_icons(img.parent_path() / "icons" / "hicolor");
  for (int level = 1; level <= 16; ++level) make_small_ladder(img / ("ouro" + std::to_string(level) + ".jpg"), level);
}

}  // namespace qltools::art

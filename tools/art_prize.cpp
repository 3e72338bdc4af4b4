// The winnings screens: "You won" and the amount, one picture per possible prize.
#include "art_common.h"
#include "art_parts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace qltools::art {
namespace {

struct PrizeFile {
  long amount;
  const char* name;
};

// Every amount the player can leave with (including the safe levels' halves and nothing at all).
constexpr std::array<PrizeFile, 23> prize_files = {{{0, "p0.jpg"},
                                                     {500, "p500.jpg"},
                                                     {1000, "p1000.jpg"},
                                                     {1500, "p1500.jpg"},
                                                     {2000, "p2000.jpg"},
                                                     {2500, "p2500.jpg"},
                                                     {3000, "p3000.jpg"},
                                                     {4000, "p4000.jpg"},
                                                     {5000, "p5000.jpg"},
                                                     {10000, "p10000.jpg"},
                                                     {15000, "p15000.jpg"},
                                                     {20000, "p20000.jpg"},
                                                     {25000, "p25000.jpg"},
                                                     {30000, "p30000.jpg"},
                                                     {40000, "p40000.jpg"},
                                                     {50000, "p50000.jpg"},
                                                     {100000, "p100000.jpg"},
                                                     {150000, "p150000.jpg"},
                                                     {200000, "p200000.jpg"},
                                                     {300000, "p300000.jpg"},
                                                     {400000, "p400000.jpg"},
                                                     {500000, "p500000.jpg"},
                                                     {1000000, "P1000000.jpg"}}};

constexpr double width = 638, height = 481;

void rays(cairo_t* cr, double cx, double cy, Rgb c, double alpha, int count) {
  const double pi = std::numbers::pi;
  for (int i = 0; i < count; ++i) {
    const double a = i * 2 * pi / count;
    const double half = pi / count * 0.45;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 700 * std::cos(a - half), cy + 700 * std::sin(a - half));
    cairo_line_to(cr, cx + 700 * std::cos(a + half), cy + 700 * std::sin(a + half));
    cairo_close_path(cr);
  }
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 420);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void confetti(cairo_t* cr, std::uint32_t seed, int count) {
  const std::array<Rgb, 6> colours = {pal::gold, pal::gold_light, hex(0xff4f9a), hex(0x4fd1ff), hex(0x7cff6b),
                                      hex(0xb27cff)};
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.uniform(0, width), y = rng.uniform(0, height);
    // Keep the middle band (the words) mostly clear.
    if (y > 120 && y < 360 && x > 90 && x < 548 && rng.uniform(0, 1) < 0.85) continue;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.uniform(0, std::numbers::pi));
    set_colour(cr, colours[rng.next() % colours.size()], rng.uniform(0.55, 0.95));
    const double s = rng.uniform(3, 7);
    cairo_rectangle(cr, -s, -s * 0.4, 2 * s, s * 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void draw_win(const Canvas& c, long amount) {
  cairo_t* cr = c.cr();
  const double cx = width / 2, cy = 250;
  light_spot(cr, cx, cy, 330, pal::violet, 0.55);
  light_spot(cr, cx, cy, 200, pal::royal, 0.5);
  rays(cr, cx, cy, pal::gold, 0.22, 24);
  confetti(cr, static_cast<std::uint32_t>(amount) * 2654435761u + 17u, amount >= 100000 ? 260 : 170);

  text_centered(cr, "YOU WON", {40, 70, width - 80, 70},
                {.size = 62, .fill = pal::white, .outline = 5, .outline_colour = hex(0x1a0a50), .glow = 16,
                 .glow_colour = pal::cyan});
  const Rect plate{60, 180, width - 120, 130};
  rounded_rect(cr, plate, 22);
  glow_path(cr, pal::gold, 34, 0.7);
  cairo_new_path(cr);
  gold_plate(cr, plate, 22, false);
  text_centered(cr, money(amount), {plate.x + 24, plate.y + 8, plate.w - 48, plate.h - 16},
                {.size = 96, .outline = 5, .outline_colour = hex(0x2a1000), .glow = 10, .gold_fill = true});
  const char* cheer = amount >= 1000000 ? "MILLIONAIRE!" : "CONGRATULATIONS!";
  text_centered(cr, cheer, {40, 340, width - 80, 50},
                {.size = amount >= 1000000 ? 44.0 : 36.0, .outline = 4, .outline_colour = hex(0x2a0848), .glow = 10,
                 .glow_colour = pal::violet, .gold_fill = true});
  for (const auto& [x, y, s] : std::array<std::array<double, 3>, 6>{
           {{70, 60, 12}, {570, 80, 14}, {90, 420, 10}, {560, 420, 12}, {320, 30, 8}, {40, 250, 8}}})
    sparkle(cr, x, y, s, 0.95);
}

void draw_no_prize(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = width / 2, cy = 230;
  light_spot(cr, cx, cy, 300, pal::royal, 0.45);
  light_spot(cr, cx, cy, 160, pal::violet, 0.35);
  // A gentle smiling star.
  star_path(cr, cx, 150, 62, 30, 5);
  glow_path(cr, pal::gold, 18, 0.45);
  set_colour(cr, hex(0xe9b63c));
  cairo_fill(cr);
  set_colour(cr, hex(0x3a1a00));
  cairo_arc(cr, cx - 12, 145, 4, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_arc(cr, cx + 12, 145, 4, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_arc(cr, cx, 154, 11, 0.2 * std::numbers::pi, 0.8 * std::numbers::pi);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);

  text_centered(cr, "NO PRIZE THIS TIME", {30, 240, width - 60, 60},
                {.size = 48, .fill = pal::white, .outline = 4, .outline_colour = hex(0x101040), .glow = 12,
                 .glow_colour = pal::royal});
  text_centered(cr, "Thanks for playing - better luck next time!", {40, 320, width - 80, 40},
                {.face = Face::comic, .size = 26, .fill = pal::gold_light, .outline = 3,
                 .outline_colour = hex(0x200a40)});
  for (const auto& [x, y, s] :
       std::array<std::array<double, 3>, 4>{{{120, 110, 6}, {520, 90, 7}, {150, 420, 5}, {500, 410, 6}}})
    sparkle(cr, x, y, s, 0.6);
}

}  // namespace

void make_prize_art(const std::filesystem::path& img) {
  for (const PrizeFile& p : prize_files) {
    Canvas c(static_cast<int>(width), static_cast<int>(height));
    if (p.amount == 0)
      draw_no_prize(c);
    else
      draw_win(c, p.amount);
    c.save(img / p.name);
  }
}

}  // namespace qltools::art

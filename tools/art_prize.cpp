// The winnings screen: the amount, one picture per possible prize, and the confetti that falls
// over them for the endings that cheer.
#include "art_common.h"
#include "art_parts.h"
#include "screens/qtganhou_layout.h"

#include <cmath>
#include <numbers>
#include <string>

namespace qltools::art {
namespace {

namespace layout = ql::layout::qtganhou;

struct PrizeFile {
  long amount;
  const char* name;
};

// Every amount the player can leave with (including the safe levels' halves and nothing at all).
constexpr std::array<PrizeFile, 23> prize_files = {
    {{0, "p0.jpg"},           {500, "p500.jpg"},       {1000, "p1000.jpg"},      {1500, "p1500.jpg"},
     {2000, "p2000.jpg"},     {2500, "p2500.jpg"},     {3000, "p3000.jpg"},      {4000, "p4000.jpg"},
     {5000, "p5000.jpg"},     {10000, "p10000.jpg"},   {15000, "p15000.jpg"},    {20000, "p20000.jpg"},
     {25000, "p25000.jpg"},   {30000, "p30000.jpg"},   {40000, "p40000.jpg"},    {50000, "p50000.jpg"},
     {100000, "p100000.jpg"}, {150000, "p150000.jpg"}, {200000, "p200000.jpg"},  {300000, "p300000.jpg"},
     {400000, "p400000.jpg"}, {500000, "p500000.jpg"}, {1000000, "P1000000.jpg"}}};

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

// Pieces in the bands above and below the amount (its plate and glow).
void confetti(cairo_t* cr, std::uint32_t seed, int count) {
  const std::array<Rgb, 6> colours = {pal::gold,     pal::gold_light, hex(0xff4f9a),
                                      hex(0x4fd1ff), hex(0x7cff6b),   hex(0xb27cff)};
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.uniform(0, width), y = rng.uniform(0, height);
    // Whole pieces inside the two bands only (a piece reaches 7 pixels from its middle).
    if (y < layout::kConfettiTop.y + 8 || (y > 140 && y < 410)) continue;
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

// The backdrop every prize picture shares, so the confetti cut from it lies seamlessly on any.
void backdrop(cairo_t* cr) {
  const double cx = width / 2, cy = 250;
  light_spot(cr, cx, cy, 330, pal::violet, 0.55);
  light_spot(cr, cx, cy, 200, pal::royal, 0.5);
  rays(cr, cx, cy, pal::gold, 0.16, 24);
}

// The amount on its gold plate, and nothing that tells how it was won: the screen says that.
void draw_amount(const Canvas& c, long amount) {
  cairo_t* cr = c.cr();
  backdrop(cr);
  const Rect plate{60, 180, width - 120, 130};
  rounded_rect(cr, plate, 22);
  glow_path(cr, pal::gold, 34, 0.7);
  cairo_new_path(cr);
  gold_plate(cr, plate, 22, false);
  text_centered(cr, money(amount), {plate.x + 24, plate.y + 8, plate.w - 48, plate.h - 16},
                {.size = 96, .outline = 5, .outline_colour = hex(0x2a1000), .glow = 10, .gold_fill = true});
}

// Confetti over the backdrop, in the two bands above and below the amount.
void make_confetti(const std::filesystem::path& img) {
  Canvas festive(static_cast<int>(width), static_cast<int>(height));
  backdrop(festive.cr());
  confetti(festive.cr(), 2654435761u, 260);
  for (std::size_t i = 0; i < layout::kConfetti.size(); ++i) {
    const ql::Rect band = i == 0 ? layout::kConfettiTop : layout::kConfettiBottom;
    Canvas piece(band.w, band.h);
    paint_crop(piece, festive, band.x, band.y);
    const std::string_view name = layout::kConfetti[i];
    piece.save(img / std::string(name.substr(name.rfind('\\') + 1)));
  }
}

}  // namespace

void make_prize_art(const std::filesystem::path& img) {
  for (const PrizeFile& p : prize_files) {
    Canvas c(static_cast<int>(width), static_cast<int>(height));
    draw_amount(c, p.amount);
    c.save(img / p.name);
  }
  make_confetti(img);
  Canvas plain(static_cast<int>(width), static_cast<int>(height));
  backdrop(plain.cr());
  const std::string_view name = layout::kBackdrop;
  plain.save(img / std::string(name.substr(name.rfind('\\') + 1)));
}

}  // namespace qltools::art

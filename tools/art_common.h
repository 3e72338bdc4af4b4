// Drawing kit shared by the round's picture makers: colours, shapes, text and the prize table.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/controls.h"
#include "platform/words.h"

namespace qltools::art {

using ql::Word;
// The screen the art is drawn for.
inline constexpr double screen_w = ql::kScreenWidth, screen_h = ql::kScreenHeight;
// A word drawn on the art, in English (the word table, platform/words.h).
inline std::string en(Word w) { return std::string(ql::kEnglish(w)); }

struct Rgb {
  double r = 0, g = 0, b = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

// 0xRRGGBB to a colour.
Rgb hex(std::uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);

// The house colours.
namespace pal {
inline const Rgb night = hex(0x07061c);
inline const Rgb deep_blue = hex(0x0d1660);
inline const Rgb royal = hex(0x1d2fa8);
inline const Rgb purple = hex(0x3a1272);
inline const Rgb violet = hex(0x6a2bbd);
inline const Rgb gold = hex(0xf5c542);
inline const Rgb gold_light = hex(0xfff0a8);
inline const Rgb gold_dark = hex(0x8a5a10);
inline const Rgb cream = hex(0xfff6dc);
inline const Rgb white = hex(0xffffff);
inline const Rgb ink = hex(0x0a0a24);
inline const Rgb green = hex(0x1fae3c);
inline const Rgb red = hex(0xd3202a);
inline const Rgb cyan = hex(0x6fd6ff);
// Flat fill of the small ladders and of their frame on the question screen.
inline const Rgb ladder_well = hex(0x0a0c2e);
}  // namespace pal

// An RGB24 image surface with its context; saved as JPEG. Not copyable.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void save(const std::filesystem::path& file) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Copies the rectangle (x, y, canvas size) of `src` into the whole of `dst`.
void paint_crop(const Canvas& dst, const Canvas& src, double x, double y);
// Saves the piece of `screen` under `spot` with `draw` drawn over it in the screen's own
// coordinates, so the piece always agrees with what lies beneath it in the game.
void save_piece(const Canvas& screen, Rect spot, const std::function<void(cairo_t*)>& draw,
                const std::filesystem::path& file);

void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0);
void rounded_rect(cairo_t* cr, Rect r, double radius);
// One colour of a gradient: where it sits along it (0..1), the colour and its opacity.
struct ColourStop {
  double at = 0;
  Rgb colour;
  double alpha = 1.0;
};
// Fills the current path with a gradient running down from row y0 to row y1; the path is kept.
void fill_path_vgradient(cairo_t* cr, double y0, double y1, std::initializer_list<ColourStop> stops);
// Outlines the current path in one colour; the path is used up.
void stroke_path(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
// A radial light spot (colour fading to transparent) over whatever is there.
void light_spot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// The deep blue/purple studio backdrop with soft light spots.
void studio_backdrop(cairo_t* cr, double w, double h);

// Gold-rimmed plate. `lit` makes the inside gold instead of blue.
void gold_plate(cairo_t* cr, Rect r, double radius, bool lit);
// Dark panel with a gold rim (for white text).
void dark_panel(cairo_t* cr, Rect r, double radius, double rim = 2.0);
// Glowing gold frame, 4 px wide, around `spot`, whose inside is filled with `well` for the game to
// lay a picture on.
void spot_frame(cairo_t* cr, Rect spot, double radius, double glow_width, double glow_alpha, Rgb well);
// Soft halo around the current path's outline; the path is kept.
void glow_path(cairo_t* cr, Rgb c, double width, double alpha);
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points);
void sparkle(cairo_t* cr, double cx, double cy, double size, double alpha);

enum class Face { sans, comic };

struct TextStyle {
  Face face = Face::sans;
  double size = 16;
  Rgb fill = pal::white;
  double outline = 0;  // width of a dark outline, 0 for none
  Rgb outline_colour = pal::ink;
  double glow = 0;  // width of a soft halo, 0 for none
  Rgb glow_colour = pal::gold;
  bool gold_fill = false;  // metallic gold gradient instead of `fill`
  // Centre the font's own height, not the word's ink: words drawn side by side share a baseline
  // whatever their letters (the ink of "stop" hangs lower than that of "time").
  bool font_height = false;
};

// Draws `text` centred in `box`, shrinking the font until it fits the box width.
void text_centered(cairo_t* cr, const std::string& text, Rect box, TextStyle style);

// The big gold title at the top of a full screen (SCOREBOARD, STATISTICS).
inline const TextStyle kScreenTitle{.size = 44,
                                    .outline = 4,
                                    .outline_colour = hex(0x1a0a50),
                                    .glow = 12,
                                    .glow_colour = pal::violet,
                                    .gold_fill = true};

// Writes `text` left-aligned (or centred) in `box`, wrapping at blanks; returns the y below its
// last line.
double paragraph(cairo_t* cr, const std::string& text, Rect box, Face face, double size, Rgb colour,
                 bool centred = false);

// A rounded push button filling `r` with its label: gold-rimmed in its colour, or lit gold and
// glowing when pressed.
void push_button(cairo_t* cr, Rect r, const std::string& label, Rgb face, bool pressed);

// Small deterministic generator for confetti and sparkles.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed) {}
  std::uint32_t next();
  double uniform(double lo, double hi);

 private:
  std::uint32_t state_;
};

// "1,000,000" style amounts.
std::string money(long amount);

// Prize of each level, level 1 first.
inline constexpr std::array<long, 16> ladder_amounts = {1000,  2000,  3000,   4000,   5000,   10000,  20000,  30000,
                                                        40000, 50000, 100000, 200000, 300000, 400000, 500000, 1000000};

}  // namespace qltools::art

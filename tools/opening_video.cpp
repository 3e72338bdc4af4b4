// The opening video: a night sky, a golden ladder that builds itself rung by rung up to a star,
// the title bursting in, and the ladder's amounts lighting up one after another, with the title
// music. Its size is the opening screen's video window.
#include "video.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "music.h"
#include "platform/words.h"
#include "screens/apres_layout.h"

namespace qltools {
namespace {

namespace L = ql::layout::apres;

constexpr double kW = kDrawWidth, kH = kDrawHeight;
constexpr double kSeconds = 15.0;
constexpr double kPi = std::numbers::pi;
constexpr int kRungs = 8;

double ramp(double t, double from, double length) { return std::clamp((t - from) / length, 0.0, 1.0); }

void sky(cairo_t* cr, double t) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.03, 0.03, 0.14);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.20, 0.06, 0.36);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Stars drifting slowly to the left, each twinkling at its own pace.
  for (int k = 0; k < 60; ++k) {
    const double x = std::fmod(37.0 * k * 7.31 - 6 * t + 4 * kW, kW);
    const double y = std::fmod(53.0 * k * 3.17, kH);
    const double a = 0.35 + 0.35 * std::sin(t * (1.2 + 0.07 * k) + k);
    cairo_arc(cr, x, y, 0.6 + (k % 3) * 0.4, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 0.9, a);
    cairo_fill(cr);
  }
}

// The ladder from the bottom of the picture up to the star; rungs come one by one.
void ladder(cairo_t* cr, double t, double cx, double top, double bottom) {
  const double built = ramp(t, 0.5, 3.5) * kRungs;
  const double rails = top + (bottom - top) * (1 - std::min(1.0, built / kRungs));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgb(cr, 0.96, 0.77, 0.26);
  cairo_set_line_width(cr, 4);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + side * 34, bottom);
    cairo_line_to(cr, cx + side * (34 - 16 * (bottom - rails) / (bottom - top)), rails);
  }
  cairo_stroke(cr);
  for (int r = 0; r < kRungs; ++r) {
    const double shown = std::clamp(built - r, 0.0, 1.0);
    if (shown <= 0) break;
    const double y = bottom - (r + 0.6) * (bottom - top) / kRungs;
    const double half = 34 - 16 * (bottom - y) / (bottom - top);
    // A rung lights up when the amounts run past it.
    const double lit = std::max(0.0, 1 - std::abs(t - (8.5 + 0.5 * r)) * 2);
    cairo_set_source_rgba(cr, 0.96 + 0.04 * lit, 0.77 + 0.23 * lit, 0.26 + 0.6 * lit, shown);
    cairo_set_line_width(cr, 3 + 2 * lit);
    cairo_move_to(cr, cx - half * shown, y);
    cairo_line_to(cr, cx + half * shown, y);
    cairo_stroke(cr);
  }
}

void star(cairo_t* cr, double t, double cx, double cy) {
  const double pop = ramp(t, 4.0, 0.5);
  if (pop <= 0) return;
  const double r = 16 * pop * (1 + 0.08 * std::sin(3 * t));
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 3 * r);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.95, 0.6, 0.7 * pop);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.95, 0.6, 0);
  cairo_set_source(cr, halo);
  cairo_arc(cr, cx, cy, 3 * r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5 + 0.2 * t;
    const double rr = i % 2 == 0 ? r : r * 0.45;
    if (i == 0)
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 0.88, 0.35);
  cairo_fill(cr);
}

void draw_opening(cairo_t* cr, double t) {
  sky(cr, t);
  const double cx = kW / 2;
  ladder(cr, t, cx, 56, kH + 6);
  star(cr, t, cx, 40);

  const double title = ramp(t, 4.6, 0.6);
  // A soft dark band behind the words, so the ladder does not run through them.
  if (title > 0) {
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 84, 0, 222);
    cairo_pattern_add_color_stop_rgba(band, 0, 0.02, 0.01, 0.08, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.2, 0.02, 0.01, 0.08, 0.7 * title);
    cairo_pattern_add_color_stop_rgba(band, 0.8, 0.02, 0.01, 0.08, 0.7 * title);
    cairo_pattern_add_color_stop_rgba(band, 1, 0.02, 0.01, 0.08, 0);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, 84, kW, 138);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
  }
  if (title > 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, 118);
    const double zoom = 0.4 + 0.6 * title + 0.02 * std::sin(2.5 * t);
    cairo_scale(cr, zoom, zoom);
    gold_text(cr, std::string(ql::kEnglish(ql::Word::art_quiz_ladder)).c_str(), 0, 12, 40, title);
    cairo_restore(cr);
  }
  const double sub = ramp(t, 6.2, 0.8);
  if (sub > 0) gold_text(cr, std::string(ql::kEnglish(ql::Word::video_climb)).c_str(), cx, 158, 18, sub);

  // The amounts of the ladder flash by, from the first to the top prize.
  static constexpr std::array<const char*, 8> kAmounts{"1,000",   "5,000",   "10,000",  "50,000",
                                                       "100,000", "300,000", "500,000", "1,000,000"};
  for (std::size_t k = 0; k < kAmounts.size(); ++k) {
    const double at = 8.3 + 0.5 * static_cast<double>(k);
    const double a = std::max(0.0, 1 - std::abs(t - at) * 4);  // one amount at a time
    if (a > 0) gold_text(cr, kAmounts[k], cx, 205, 24 + 2 * static_cast<double>(k), a);
  }
  const double last = ramp(t, 12.3, 0.5);
  if (last > 0) gold_text(cr, std::string(ql::kEnglish(ql::Word::video_ready)).c_str(), cx, 205, 24, last);

  for (int k = 0; k < 6; ++k) {
    const double w = std::sin(2 * kPi * (0.6 * t + 0.19 * k));
    draw_sparkle(cr, 30 + 52 * k, 70 + 90 * ((k * 7) % 3) / 2.0, 7 * std::max(0.0, w), std::max(0.0, w) * title);
  }
  // Fade in from black and out to black.
  const double shade = std::max(1 - ramp(t, 0, 0.6), ramp(t, kSeconds - 0.8, 0.8));
  if (shade > 0) {
    cairo_set_source_rgba(cr, 0, 0, 0, shade);
    cairo_paint(cr);
  }
}

}  // namespace

void make_opening_video(const std::filesystem::path& game_dir) {
  const auto file = game_dir / "videos" / std::string(L::kVideo.substr(L::kVideo.find_last_of('\\') + 1));
  write_avi(file, {L::kVideoWidth, L::kVideoHeight, 25, kSeconds, draw_opening, music::opening_music()});
}

}  // namespace qltools

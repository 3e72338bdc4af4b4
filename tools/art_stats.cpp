// The statistics screen's background: the title, the figures panel, the chart's panel with its
// rung scale and legend, the class rates' panel with a track per class, and the menu button.
#include "art_layout.h"
#include "art_parts.h"

#include <string>

#include "screens/estat_layout.h"

namespace qltools::art {
namespace {

namespace L = ql::layout::estat;

Rgb rgb(ql::Color c) { return Rgb{c.r / 255.0, c.g / 255.0, c.b / 255.0}; }

void panel_title(cairo_t* cr, const std::string& text, const Rect& panel) {
  text_centered(cr, text, {panel.x + 8, panel.y + 4, panel.w - 16, 22}, {.size = 13, .fill = pal::gold_light});
}

void draw_chart(cairo_t* cr) {
  const Rect panel = to_art(L::kChartPanel);
  dark_panel(cr, panel, 12, 2);
  panel_title(cr, ql::fill(en(Word::art_rungs_reached), {std::to_string(ql::kRecentGames)}), panel);
  const Rect plot = to_art(L::kPlot);
  for (int rung : {0, 4, 8, 12, ql::kTopRung}) {
    const double y = plot.y + plot.h - plot.h * rung / ql::kTopRung;
    cairo_move_to(cr, plot.x, y + 0.5);
    cairo_line_to(cr, plot.x + plot.w, y + 0.5);
    stroke_path(cr, pal::cream, 1, rung == 0 ? 0.7 : 0.25);
    text_centered(cr, std::to_string(rung), {plot.x - 28, y - 8, 24, 16}, {.size = 10, .fill = pal::cream});
  }
  // The legend: how a bar's colour says the game ended.
  const double slot = plot.w / ql::kEndings.size();
  for (std::size_t e = 0; e < ql::kEndings.size(); ++e) {
    const double x = plot.x + slot * e;
    cairo_rectangle(cr, x, L::kLegendTop + 3, 10, 10);
    set_colour(cr, rgb(ql::kEndings[e].colour));
    cairo_fill(cr);
    text_centered(cr, en(ql::kEndings[e].legend), {x + 13, L::kLegendTop, 38, 16},
                  {.size = 11, .fill = pal::cream, .font_height = true});
  }
}

void draw_rates(cairo_t* cr) {
  const Rect panel = to_art(L::kRatesPanel);
  dark_panel(cr, panel, 12, 2);
  panel_title(cr, en(Word::art_right_answers_by_class), panel);
  for (int c = 0; c < 4; ++c) {
    const Rect track = to_art(L::track(c));
    text_centered(cr, std::string(1, static_cast<char>('A' + c)), {track.x - 26, track.y - 3, 20, 20},
                  {.size = 14, .fill = pal::gold_light});
    cairo_rectangle(cr, track.x, track.y, track.w, track.h);
    set_colour(cr, pal::ladder_well);
    cairo_fill_preserve(cr);
    stroke_path(cr, pal::cream, 1, 0.4);
  }
}

void draw_stats(const Canvas& c) {
  cairo_t* cr = c.cr();
  studio_backdrop(cr, screen_w, screen_h);
  text_centered(cr, en(Word::art_statistics), {120, 14, 400, 56}, kScreenTitle);
  dark_panel(cr, to_art(L::kFiguresPanel), 14, 3);
  draw_chart(cr);
  draw_rates(cr);
  const Rect back = to_art(L::kBack);
  push_button(cr, {back.x + 4, back.y + 4, back.w - 8, back.h - 8}, en(Word::art_menu), hex(0x2446c4), false);
}

}  // namespace

void make_stats_art(const std::filesystem::path& img) {
  Canvas stats(static_cast<int>(screen_w), static_cast<int>(screen_h));
  draw_stats(stats);
  stats.save(img_file(img, L::kBackground));
}

}  // namespace qltools::art

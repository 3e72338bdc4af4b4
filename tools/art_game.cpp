// The question screen: its background with the six helps, the answer covers, the yes/no/stop buttons
// and the pictures laid over a help once it is used.
//
// Every picture the game lays over this background is cut from a rendering of the same background
// and then drawn on, so its edges always agree with what lies beneath.
#include "art_common.h"
#include "art_helps.h"
#include "art_parts.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace qltools::art {
namespace {

constexpr double pi = std::numbers::pi;

// Regions of the question screen (x, y, w, h).
constexpr Rect seconds_spot = from_layout(layout::kSecondsLeft);
constexpr Rect name_spot = from_layout(layout::kPlayerName);
constexpr Rect question_spot = from_layout(layout::kQuestion);
constexpr Rect small_ladder_spot = from_layout(layout::kLadder);
constexpr Rect text_cover_spot = from_layout(layout::kCoverText);
constexpr Rect picture_cover_spot = from_layout(layout::kCoverPicture);
constexpr Rect yes_spot = from_layout(layout::kYes);
constexpr Rect no_spot = from_layout(layout::kNo);
constexpr Rect stop_spot = from_layout(layout::kStop);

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
  constexpr Rect console = from_layout(layout::kHelpConsole);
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
  text_centered(cr, en(Word::art_quiz), {10, 54, 150, 30},
                {.size = 28, .outline = 3, .outline_colour = hex(0x2a0848), .glow = 8, .gold_fill = true});
  text_centered(cr, en(Word::art_ladder), {10, 84, 150, 24},
                {.size = 20,
                 .fill = pal::white,
                 .outline = 3,
                 .outline_colour = hex(0x1a0a50),
                 .glow = 6,
                 .glow_colour = pal::violet});
  sparkle(cr, 140, 58, 5, 0.9);
  sparkle(cr, 24, 100, 4, 0.7);

  light_spot(cr, 540, 90, 90, pal::violet, 0.35);
  sparkle(cr, 520, 60, 6, 0.8);
  sparkle(cr, 600, 120, 4, 0.7);
  sparkle(cr, 470, 30, 4, 0.6);

  draw_helps(cr, used);
}

// Answer bars of the text cover: the game writes each answer at x 14, width 265, at its top.
constexpr std::array<double, 4> answer_text_y = [] {
  std::array<double, 4> y{};
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = layout::kAnswerTops[i] - layout::kCoverText.y;
  return y;
}();

// One answer bar with its number badge: in the cover's deep blue, or lit for a pick or a verdict.
struct BarColours {
  Rgb top, middle, bottom, rim, badge, digit;
};
constexpr double bar_height = 31;

BarColours bar_colours(std::optional<layout::BarLook> look) {
  if (!look) return {{0.16, 0.20, 0.60}, {0.06, 0.07, 0.30}, {0.03, 0.03, 0.16}, pal::gold, pal::gold, pal::ink};
  switch (*look) {
    case layout::BarLook::Picked:
      return {hex(0xffe08a), hex(0xf5a623), hex(0xb86a00), pal::gold_light, pal::ink, pal::gold_light};
    case layout::BarLook::Right:
      return {hex(0x8df5a0), hex(0x22b14c), hex(0x0b5e22), hex(0xd8ffe0), pal::ink, hex(0x8df5a0)};
    case layout::BarLook::Wrong:
      return {hex(0xff9a9a), hex(0xd3202a), hex(0x6e0810), hex(0xffd8d8), pal::ink, hex(0xff9a9a)};
  }
  return {};
}

// The bar whose top-left corner is (x, y), numbered `number`.
void answer_bar(cairo_t* cr, double x, double y, int number, std::optional<layout::BarLook> look) {
  const Rect bar{x, y, 274, bar_height};
  const double tip = ql::bar_tip(static_cast<int>(bar_height));
  const BarColours c = bar_colours(look);
  cairo_move_to(cr, bar.x + tip, bar.y);
  cairo_line_to(cr, bar.x + bar.w - tip, bar.y);
  cairo_line_to(cr, bar.x + bar.w, bar.y + bar.h / 2);
  cairo_line_to(cr, bar.x + bar.w - tip, bar.y + bar.h);
  cairo_line_to(cr, bar.x + tip, bar.y + bar.h);
  cairo_line_to(cr, bar.x, bar.y + bar.h / 2);
  cairo_close_path(cr);
  fill_path_vgradient(cr, bar.y, bar.y + bar.h, {{0, c.top}, {0.5, c.middle}, {1, c.bottom}});
  stroke_path(cr, c.rim, 1.8);
  // Number badge left of the text.
  const double ty = y + 6;
  cairo_arc(cr, x + 7, ty + 9.5, 6.5, 0, 2 * pi);
  set_colour(cr, c.badge);
  cairo_fill(cr);
  text_centered(cr, std::to_string(number), {x + 0.5, ty + 3, 13, 13}, {.size = 10, .fill = c.digit});
}

void make_text_cover(const Canvas& screen, const std::filesystem::path& img) {
  Canvas c(static_cast<int>(text_cover_spot.w), static_cast<int>(text_cover_spot.h));
  paint_crop(c, screen, text_cover_spot.x, text_cover_spot.y);
  for (std::size_t i = 0; i < answer_text_y.size(); ++i)
    answer_bar(c.cr(), 1, answer_text_y[i] - 6, static_cast<int>(i) + 1, std::nullopt);
  c.save(img / "TAPA_RESP.JPG");
  // Each bar lit in each look, cut from the cover so it lies exactly over its bar.
  for (int i = 0; i < 4; ++i) {
    const ql::Rect spot = layout::answer_bar(i);
    for (const layout::BarLook look : layout::kBarLooks) {
      Canvas piece(spot.w, spot.h);
      paint_crop(piece, c, spot.x - layout::kCoverText.x, spot.y - layout::kCoverText.y);
      answer_bar(piece.cr(), 1, 1, i + 1, look);
      const std::string name = layout::bar_picture(i + 1, look);
      piece.save(img / name.substr(name.rfind('\\') + 1));
    }
  }
}

// The four 122 x 101 answer pictures (relative to the cover) form a 2 x 2 block.
constexpr std::array<Rect, 4> answer_pictures = [] {
  std::array<Rect, 4> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const ql::Rect& p = layout::kAnswerPictures[i];
    out[i] = {double(p.x - layout::kCoverPicture.x), double(p.y - layout::kCoverPicture.y), double(p.w), double(p.h)};
  }
  return out;
}();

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
  // The left column's badges keep clear of the player's name box and the small ladder's frame,
  // the right column's of the yes and no buttons.
  constexpr std::array<Badge, 4> badges = {{{24, 62}, {285, 34}, {24, 138}, {285, 138}}};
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
  const Rect disc = from_layout(kind == Button::yes  ? layout::kYesDisc
                                : kind == Button::no ? layout::kNoDisc
                                                     : layout::kStopDisc);
  const double r = disc.w / 2;
  const double cx = disc.x - spot.x + r, cy = disc.y - spot.y + r;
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
    text_centered(cr, kind == Button::yes ? en(Word::art_yes) : en(Word::art_no), {cx - r + 6, cy + 4, 2 * r - 12, 16},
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
    text_centered(cr, en(Word::art_stop), {cx - r + 10, cy - 8, 2 * r - 20, 16}, {.size = 15, .fill = pal::white});
  }
  c.save(file);
}

}  // namespace

void make_game_art(const std::filesystem::path& img) {
  Canvas screen(static_cast<int>(screen_w), static_cast<int>(screen_h));
  draw_question_screen(screen.cr(), {});
  screen.save(img / "fundo_jogo.jpg");
  make_text_cover(screen, img);
  make_picture_cover(screen, img / "TAPA_DESENHO.JPG");
  make_button(screen, Button::yes, img / "bt_sim.jpg");
  make_button(screen, Button::no, img / "bt_nao.jpg");
  make_button(screen, Button::stop, img / "bt_parar.jpg");
  make_card_pictures(screen, img);

  // Each used-help picture is cut from the screen drawn with only that help used, so it shows
  // nothing of a neighbour's state.
  for (std::size_t i = 0; i < layout::kHelps.size(); ++i) {
    const layout::Help& h = layout::kHelps[i];
    Canvas used(static_cast<int>(screen_w), static_cast<int>(screen_h));
    draw_question_screen(used.cr(), only(i));
    Canvas out(h.used_spot.w, h.used_spot.h);
    paint_crop(out, used, h.used_spot.x, h.used_spot.y);
    out.save(img / used_picture_file(h));
  }
}

}  // namespace qltools::art

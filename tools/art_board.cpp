// The scoreboard: its striped ten-row table (each stripe under the row's two labels), the start
// button and its pressed look, the clear button and the yes/no panel that confirms a clear.
#include "art_layout.h"
#include "art_parts.h"

#include <string>

#include "screens/placar_layout.h"

namespace qltools::art {
namespace {

namespace L = ql::layout::placar;

constexpr double stripe_left = L::kStripeLeft, stripe_right = L::kStripeRight;

const Rgb stripe_light = hex(0xf4f1ff);
const Rgb stripe_warm = hex(0xfff3d6);

void draw_board(const Canvas& c) {
  cairo_t* cr = c.cr();
  studio_backdrop(cr, screen_w, screen_h);
  text_centered(cr, en(Word::art_scoreboard), {120, 14, 380, 56}, kScreenTitle);
  const double top = L::kRowTops.front() - 40, bottom = L::kRowTops.back() + L::kLabelHeight + 14;
  dark_panel(cr, {stripe_left - 14, top, stripe_right - stripe_left + 28, bottom - top}, 14, 3);
  const TextStyle head{.size = 14, .fill = pal::gold_light};
  text_centered(cr, en(Word::art_name), {L::kNameLeft, top + 6, 60, 20}, head);
  text_centered(cr, en(Word::art_prize), {L::amount_right(1) - 60, top + 6, 60, 20}, head);
  for (int row = 1; row <= L::kRows; ++row) {
    // The stripe is centred on the row's labels, whatever the spacing of the rows.
    const double mid = L::kRowTops[row - 1] + L::kLabelHeight / 2.0;
    const Rect stripe{stripe_left, mid - 13, stripe_right - stripe_left, 26};
    rounded_rect(cr, stripe, 8);
    set_colour(cr, row % 2 ? stripe_light : stripe_warm);
    cairo_fill(cr);
    const Rect badge{stripe_left + 4, mid - 10, 28, 20};
    rounded_rect(cr, badge, 6);
    set_colour(cr, row <= 3 ? pal::gold : hex(0x8a8fb8));
    cairo_fill(cr);
    text_centered(cr, std::to_string(row), badge, {.size = 13, .fill = pal::ink});
  }
  // A trophy on the right, above the buttons.
  star_path(cr, 548, 120, 60, 26, 5);
  glow_path(cr, pal::gold, 20, 0.5);
  fill_path_vgradient(cr, 60, 180, {{0, pal::gold_light}, {0.5, pal::gold}, {1, pal::gold_dark}});
  cairo_new_path(cr);
  text_centered(cr, en(Word::art_the_ten_best), {470, 190, 156, 30},
                {.face = Face::comic, .size = 20, .fill = pal::cream, .outline = 3, .outline_colour = pal::ink});
  paragraph(cr, en(Word::art_click_play), {24, 140, 124, 100}, Face::sans, 15, pal::gold_light);
}

// The question that asks before the scoreboard is cleared: a panel like the screen's others, its
// words centred, and YES, which deletes every row, in the red of danger; NO in the game's blue.
void draw_panel(cairo_t* cr, Rect panel) {
  dark_panel(cr, {panel.x + 1.5, panel.y + 1.5, panel.w - 3, panel.h - 3}, 12, 3);
  paragraph(cr, en(Word::art_clear_the_whole_scoreboard), to_art(L::kPanelQuestion), Face::sans, 17, pal::cream, true);
  push_button(cr, to_art(L::kYes), en(Word::art_yes), hex(0xb8202a), false);
  push_button(cr, to_art(L::kNo), en(Word::art_no), hex(0x2446c4), false);
  paragraph(cr, en(Word::art_every_row_goes_for_good), to_art(L::kPanelNote), Face::sans, 13, pal::gold_light, true);
}

}  // namespace

void make_board_art(const std::filesystem::path& img) {
  const auto table = L::controls();
  Canvas board(static_cast<int>(screen_w), static_cast<int>(screen_h));
  draw_board(board);
  board.save(img_file(img, L::kBackground));
  const Rect start = spot_of(table, "ENTRAR");
  const Rect start_face{start.x + 2, start.y + 2, start.w - 4, start.h - 4};
  save_piece(
      board, start, [&](cairo_t* cr) { push_button(cr, start_face, en(Word::art_play), hex(0x1c9a3a), false); },
      img_file(img, L::kStart));
  save_piece(
      board, spot_of(table, "FXImage2"),
      [&](cairo_t* cr) { push_button(cr, start_face, en(Word::art_play), hex(0x1c9a3a), true); },
      img_file(img, L::kStartPressed));
  const Rect clear = spot_of(table, "Image1");
  save_piece(
      board, clear,
      [&](cairo_t* cr) {
        push_button(cr, {clear.x + 4, clear.y + 10, clear.w - 8, clear.h - 20}, en(Word::art_clear), hex(0x7a3ab0),
                    false);
      },
      img_file(img, L::kClear));
  const Rect panel = to_art(L::kPanelRect);
  save_piece(
      board, panel, [&](cairo_t* cr) { draw_panel(cr, panel); }, img_file(img, L::kPanel));
}

}  // namespace qltools::art

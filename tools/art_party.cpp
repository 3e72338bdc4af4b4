// A party's screens: the turn banner's background (the banner's panel, the standings' panel, the
// PLAY and END PARTY buttons and the keys' hint) and the party table's (its panel with the column
// heads and a rule under each row, and the menu button).
#include "art_layout.h"
#include "art_parts.h"

#include <string>

#include "screens/festa_layout.h"
#include "screens/vez_layout.h"

namespace qltools::art {
namespace {

void button(cairo_t* cr, const ql::Rect& spot, const std::string& label, Rgb face) {
  const Rect r = to_art(spot);
  push_button(cr, {r.x + 4, r.y + 4, r.w - 8, r.h - 8}, label, face, false);
}

void draw_banner(const Canvas& c) {
  namespace L = ql::layout::vez;
  cairo_t* cr = c.cr();
  studio_backdrop(cr, screen_w, screen_h);
  text_centered(cr, en(Word::art_party), {120, 14, 400, 64}, kScreenTitle);
  dark_panel(cr, to_art(L::kBanner), 16, 3);
  light_spot(cr, screen_w / 2, L::kName.y + L::kName.h / 2.0, 220, pal::violet, 0.35);
  dark_panel(cr, to_art(L::kStandings), 12, 2);
  button(cr, L::kPlay, en(Word::art_play), hex(0x1f8f3a));
  button(cr, L::kEnd, en(Word::art_end_party), hex(0x9a1c28));
  text_centered(cr, en(Word::art_turn_keys), {0, 452, screen_w, 18}, {.size = 11, .fill = pal::cream});
}

void draw_table(const Canvas& c) {
  namespace L = ql::layout::festa;
  cairo_t* cr = c.cr();
  studio_backdrop(cr, screen_w, screen_h);
  text_centered(cr, en(Word::art_party_results), {80, 14, 480, 60}, kScreenTitle);
  const Rect table = to_art(L::kTable);
  dark_panel(cr, table, 14, 3);
  for (const L::Column& column : L::kColumns) {
    text_centered(cr, en(column.head), {double(column.left), double(L::kHeadTop), double(column.width), 24},
                  {.size = 13, .fill = pal::gold_light});
  }
  for (int row = 0; row <= static_cast<int>(ql::kPartyMax); ++row) {
    const double y = L::kRowTop + row * L::kRowStep - (L::kRowStep - L::kRowHeight) / 2.0;
    cairo_move_to(cr, table.x + 10, y + 0.5);
    cairo_line_to(cr, table.x + table.w - 10, y + 0.5);
    stroke_path(cr, pal::cream, 1, row == 0 ? 0.6 : 0.2);
  }
  button(cr, L::kBack, en(Word::art_menu), hex(0x2446c4));
}

}  // namespace

void make_party_art(const std::filesystem::path& img) {
  namespace V = ql::layout::vez;
  Canvas banner(static_cast<int>(screen_w), static_cast<int>(screen_h));
  draw_banner(banner);
  banner.save(img_file(img, V::kBackground));
  // The question whether to end the party: ending is the red answer, playing on the blue one.
  const Rect ask = to_art(V::kAsk);
  save_piece(
      banner, ask,
      [&](cairo_t* cr) {
        dark_panel(cr, {ask.x + 1.5, ask.y + 1.5, ask.w - 3, ask.h - 3}, 12, 3);
        push_button(cr, to_art(V::kYes), "", hex(0xb8202a), false);
        push_button(cr, to_art(V::kNo), "", hex(0x2446c4), false);
      },
      img_file(img, V::kAskPanel));
  Canvas table(static_cast<int>(screen_w), static_cast<int>(screen_h));
  draw_table(table);
  table.save(img_file(img, ql::layout::festa::kBackground));
}

}  // namespace qltools::art

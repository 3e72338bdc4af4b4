// The rules pages: six pages that explain the game in plain English, and the exit, previous and
// next buttons in their normal and pressed looks.
#include "art_layout.h"
#include "art_parts.h"

#include <string>
#include <vector>

#include "screens/tregras_layout.h"

namespace qltools::art {
namespace {

struct Page {
  Word title;
  std::vector<Word> paragraphs;
};

const std::array<Page, ql::layout::tregras::kPages> pages{{
    {Word::art_rules1_title, {Word::art_rules1_text1, Word::art_rules1_text2, Word::art_rules1_text3}},
    {Word::art_rules2_title,
     {Word::art_rules2_text1, Word::art_rules2_text2, Word::art_rules2_text3, Word::art_rules2_text4}},
    {Word::art_rules3_title, {Word::art_rules3_text1, Word::art_rules3_text2}},
    {Word::art_rules4_title, {Word::art_rules4_text1, Word::art_rules4_text2}},
    {Word::art_rules5_title,
     {Word::art_rules5_text1, Word::art_rules5_text2, Word::art_rules5_text3, Word::art_rules5_text4,
      Word::art_rules5_text5}},
    {Word::art_rules6_title, {Word::art_rules6_text1, Word::art_rules6_text2, Word::art_rules6_text3}},
}};

struct RulesButton {
  std::string label;
  Rgb colour;
};
const std::array<RulesButton, 3> buttons{
    {{en(Word::art_exit), hex(0xb8202a)}, {en(Word::art_prev), hex(0x2446c4)}, {en(Word::art_next), hex(0x2446c4)}}};

void draw_page(const Canvas& c, int number) {
  namespace L = ql::layout::tregras;
  cairo_t* cr = c.cr();
  studio_backdrop(cr, screen_w, screen_h);
  const Page& page = pages[static_cast<std::size_t>(number)];
  const Rect sheet{20, 14, screen_w - 40, L::kTextBottom - 8};
  dark_panel(cr, sheet, 16, 3);
  text_centered(cr, en(page.title), {sheet.x + 10, sheet.y + 8, sheet.w - 20, 44},
                {.size = 32,
                 .outline = 3,
                 .outline_colour = hex(0x1a0a50),
                 .glow = 8,
                 .glow_colour = pal::violet,
                 .gold_fill = true});
  double y = sheet.y + 62;
  for (const Word text : page.paragraphs) {
    y = paragraph(cr, en(text), {sheet.x + 24, y, sheet.w - 48, sheet.y + sheet.h - y}, Face::sans, 18, pal::cream) + 8;
  }
  text_centered(cr, ql::fill(en(Word::art_page), {std::to_string(number + 1), std::to_string(L::kPages)}),
                {440, 430, 180, 30},
                {.face = Face::comic, .size = 20, .fill = pal::gold_light, .outline = 2, .outline_colour = pal::ink});
}

}  // namespace

void make_rules_art(const std::filesystem::path& img) {
  namespace L = ql::layout::tregras;
  for (int p = 0; p < L::kPages; ++p) {
    Canvas page(static_cast<int>(screen_w), static_cast<int>(screen_h));
    draw_page(page, p);
    page.save(img_file(img, L::page_picture(p)));
    if (p != 0) continue;
    page.save(img_file(img, L::kBackground));  // the screen's own first page
    for (int i = 0; i < 3; ++i) {
      const Rect spot = to_art(L::kButtons[i]);
      const RulesButton& b = buttons[static_cast<std::size_t>(i)];
      const Rect face{spot.x + 6, spot.y + 6, spot.w - 12, spot.h - 12};
      for (const bool pressed : {false, true})
        save_piece(
            page, spot, [&](cairo_t* cr) { push_button(cr, face, b.label, b.colour, pressed); },
            img_file(img, pressed ? L::pressed_picture(i) : L::normal_picture(i)));
    }
  }
}

}  // namespace qltools::art

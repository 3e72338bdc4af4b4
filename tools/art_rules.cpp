// The rules pages: six pages that explain the game in plain English, and the exit, previous and
// next buttons in their normal and pressed looks.
#include "art_layout.h"
#include "art_parts.h"

#include <string>
#include <vector>

#include "screens/tregras_layout.h"

namespace qltools::art {
namespace {

constexpr double screen_w = 640, screen_h = 480;

struct Page {
  const char* title;
  std::vector<const char*> paragraphs;
};

const std::array<Page, ql::layout::tregras::kPages> pages{{
    {"HOW TO PLAY",
     {"Climb the ladder! Answer up to sixteen multiple-choice questions, each one worth more than the last, "
      "from 1,000 up to 1,000,000.",
      "Before each question the prize screen tells you what the question is worth. Then the question and its "
      "four answers appear. Only one answer is right.",
      "Use the buttons below to turn the pages, and EXIT to go back to the menu."}},
    {"THE LADDER AND ITS ROUNDS",
     {"Round one: five questions from 1,000 to 5,000.",
      "Round two: five questions from 10,000 to 50,000.",
      "Round three: five questions from 100,000 to 500,000.",
      "The last question is worth 1,000,000. The questions get harder from round to round."}},
    {"ANSWERING AND CONFIRMING",
     {"Click the answer you choose. Two buttons appear: the green one confirms your answer, the red one takes "
      "it back so you can think again.",
      "A right answer climbs one step of the ladder. A wrong answer ends the game: you keep half of what you "
      "had won, and nothing at the first and at the last question."}},
    {"STOPPING AND THE CLOCK",
     {"Not sure? Click STOP and confirm: the game ends and you take home all the money you have won so far.",
      "Each question has 40 seconds on the clock, shown at the top left. If the time runs out before you "
      "confirm an answer, the game is lost with no prize at all."}},
    {"THE HELPS",
     {"Each help can be used once per game.",
      "Skips (three): a fresh question of the same value replaces this one.",
      "Cards: draw a card; it takes away none, one, two or three wrong answers.",
      "Placards: the audience holds up what share of them picks each answer.",
      "Guests: three guests tell you which answer they would choose."}},
    {"THE SCOREBOARD",
     {"Before each game you type your name: letters A to Z, up to 15 of them.",
      "The scoreboard shows the ten best prizes before the next game starts; a game that ends with "
      "nothing is not listed. The clear button empties it after asking you first.",
      "Good luck, and enjoy the climb!"}},
}};

struct RulesButton {
  const char* label;
  Rgb colour;
};
const std::array<RulesButton, 3> buttons{{{"EXIT", hex(0xb8202a)}, {"< PREV", hex(0x2446c4)}, {"NEXT >", hex(0x2446c4)}}};

void draw_page(const Canvas& c, int number) {
  namespace L = ql::layout::tregras;
  cairo_t* cr = c.cr();
  studio_backdrop(cr, screen_w, screen_h);
  const Page& page = pages[static_cast<std::size_t>(number)];
  const Rect sheet{20, 14, screen_w - 40, L::kTextBottom - 8};
  dark_panel(cr, sheet, 16, 3);
  text_centered(cr, page.title, {sheet.x + 10, sheet.y + 8, sheet.w - 20, 44},
                {.size = 32, .outline = 3, .outline_colour = hex(0x1a0a50), .glow = 8, .glow_colour = pal::violet,
                 .gold_fill = true});
  double y = sheet.y + 62;
  for (const char* text : page.paragraphs) {
    y = paragraph(cr, text, {sheet.x + 24, y, sheet.w - 48, sheet.y + sheet.h - y}, Face::sans, 18, pal::cream) + 8;
  }
  text_centered(cr, "Page " + std::to_string(number + 1) + " of " + std::to_string(L::kPages), {440, 430, 180, 30},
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
        save_piece(page, spot, [&](cairo_t* cr) { push_button(cr, face, b.label, b.colour, pressed); },
                   img_file(img, pressed ? L::pressed_picture(i) : L::normal_picture(i)));
    }
  }
}

}  // namespace qltools::art

// The front screens' pictures: the main menu with its three buttons and their pressed looks, the
// name entry with its field and buttons, and the credits of the farewell.
#include "art_layout.h"
#include "art_parts.h"

#include <cmath>
#include <numbers>

#include "screens/frmfim_layout.h"
#include "screens/nomes_layout.h"
#include "screens/telapri_layout.h"

namespace qltools::art {
namespace {

const Rgb play_green = hex(0x1c9a3a);
const Rgb rules_blue = hex(0x2446c4);
const Rgb exit_red = hex(0xb8202a);

// The game's mark: a golden ladder climbing to a star.
void ladder_mark(cairo_t* cr, double cx, double top, double height) {
  const double w = height * 0.32;
  light_spot(cr, cx, top + height * 0.45, height * 0.8, pal::violet, 0.5);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + side * w * 0.5, top + height);
    cairo_line_to(cr, cx + side * w * 0.32, top + height * 0.18);
  }
  for (int rung = 0; rung < 6; ++rung) {
    const double t = 0.25 + rung * 0.14;
    const double half = w * (0.32 + 0.18 * (t - 0.18) / 0.82);
    cairo_move_to(cr, cx - half, top + height * t);
    cairo_line_to(cr, cx + half, top + height * t);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke_path(cr, pal::gold, height * 0.035);
  star_path(cr, cx, top + height * 0.08, height * 0.11, height * 0.05, 5);
  glow_path(cr, pal::gold, 12, 0.6);
  set_colour(cr, pal::gold_light);
  cairo_fill(cr);
}

void title(cairo_t* cr, const std::string& text, Rect box, double size) {
  text_centered(cr, text, box,
                {.size = size,
                 .outline = 4,
                 .outline_colour = hex(0x1a0a50),
                 .glow = 14,
                 .glow_colour = pal::violet,
                 .gold_fill = true});
}

// A button drawn on a screen, and the place and file of its pressed look.
struct FrontButton {
  std::string_view zone;
  std::string_view pressed_place;
  std::string_view pressed_picture;
  std::string label;
  Rgb colour;
};

void draw_buttons(cairo_t* cr, const std::vector<ql::Control>& table, const std::vector<FrontButton>& buttons) {
  for (const FrontButton& b : buttons) push_button(cr, spot_of(table, b.zone), b.label, b.colour, false);
}

// Each button's pressed look, cut from the screen to the place of its pressed picture.
void save_pressed_looks(const Canvas& screen, const std::vector<ql::Control>& table,
                        const std::vector<FrontButton>& buttons, const std::filesystem::path& img) {
  for (const FrontButton& b : buttons) {
    const Rect zone = spot_of(table, b.zone);
    save_piece(
        screen, spot_of(table, b.pressed_place), [&](cairo_t* cr) { push_button(cr, zone, b.label, b.colour, true); },
        img_file(img, b.pressed_picture));
  }
}

// The buttons of a layout's table with their labels and colours; `place` names the control that
// shows a button's pressed look.
template <class B, std::size_t N>
std::vector<FrontButton> front_buttons(const std::array<B, N>& layout, std::string_view B::*place,
                                       const std::array<std::pair<std::string, Rgb>, N>& looks) {
  std::vector<FrontButton> out;
  for (std::size_t i = 0; i < N; ++i)
    out.push_back({layout[i].zone, layout[i].*place, layout[i].pressed, looks[i].first, looks[i].second});
  return out;
}

// --- the main menu

std::vector<FrontButton> menu_buttons() {
  namespace L = ql::layout::telapri;
  return front_buttons(
      L::kButtons, &L::Button::effect_image,
      {{{en(Word::art_play), play_green}, {en(Word::art_rules), rules_blue}, {en(Word::art_exit), exit_red}}});
}

void make_menu(const std::filesystem::path& img) {
  namespace L = ql::layout::telapri;
  const auto table = L::controls();
  Canvas menu(static_cast<int>(screen_w), static_cast<int>(screen_h));
  cairo_t* cr = menu.cr();
  studio_backdrop(cr, screen_w, screen_h);
  ladder_mark(cr, 320, 100, 105);
  title(cr, en(Word::art_quiz_ladder), {60, 208, 520, 70}, 60);
  text_centered(cr, en(Word::art_sixteen_questions_to_one_million), {60, 280, 520, 30},
                {.face = Face::comic, .size = 22, .fill = pal::cream, .outline = 3, .outline_colour = pal::ink});
  text_centered(cr, en(Word::art_menu_help), {40, 420, 560, 24},
                {.size = 15, .fill = pal::gold_light, .outline = 2, .outline_colour = pal::ink});
  const auto buttons = menu_buttons();
  draw_buttons(cr, table, buttons);
  menu.save(img_file(img, L::kBackground));
  save_pressed_looks(menu, table, buttons, img);

  const Rect icon = spot_of(table, "Image1");
  Canvas mark(static_cast<int>(icon.w), static_cast<int>(icon.h));
  paint_crop(mark, menu, icon.x, icon.y);
  star_path(mark.cr(), icon.w / 2, icon.h / 2 + 1, icon.w * 0.45, icon.w * 0.2, 5);
  glow_path(mark.cr(), pal::gold, 6, 0.6);
  set_colour(mark.cr(), pal::gold);
  cairo_fill(mark.cr());
  mark.save(img_file(img, L::kIcon));
}

// --- the name entry

std::vector<FrontButton> name_buttons() {
  namespace L = ql::layout::nomes;
  return front_buttons(
      L::kButtons, &L::Button::image,
      {{{en(Word::art_enter), play_green}, {en(Word::art_exit), exit_red}, {en(Word::art_back), rules_blue}}});
}

void make_name_entry(const std::filesystem::path& img) {
  namespace L = ql::layout::nomes;
  const auto table = L::controls();
  Canvas screen(static_cast<int>(screen_w), static_cast<int>(screen_h));
  cairo_t* cr = screen.cr();
  studio_backdrop(cr, screen_w, screen_h);
  ladder_mark(cr, 520, 40, 150);
  title(cr, en(Word::art_who_is_playing), {24, 40, 400, 70}, 44);
  const Rect field = spot_of(table, "campo_nome");
  text_centered(cr, en(Word::art_type_your_name), {field.x, field.y - 44, field.w, 32},
                {.face = Face::comic, .size = 24, .fill = pal::cream, .outline = 3, .outline_colour = pal::ink});
  rounded_rect(cr, {field.x - 6, field.y - 6, field.w + 12, field.h + 12}, 10);
  glow_path(cr, pal::gold, 12, 0.5);
  fill_path_vgradient(cr, field.y, field.y + field.h, {{0, hex(0x05051a)}, {1, hex(0x141450)}});
  stroke_path(cr, pal::gold, 3);
  paragraph(cr, ql::fill(en(Word::art_name_letters), {std::to_string(L::kMaxLetters)}),
            {field.x, field.y + field.h + 16, 250, 60}, Face::sans, 15, pal::gold_light);
  paragraph(cr, en(Word::art_then_enter), {field.x, field.y + field.h + 62, 250, 60}, Face::sans, 15, pal::gold_light);
  const auto buttons = name_buttons();
  draw_buttons(cr, table, buttons);
  screen.save(img_file(img, L::kBackground));
  save_pressed_looks(screen, table, buttons, img);
}

// --- the credits

void make_credits(const std::filesystem::path& img) {
  namespace L = ql::layout::frmfim;
  const Rect spot = spot_of(L::controls(), "FXImage1");
  Canvas c(static_cast<int>(spot.w), static_cast<int>(spot.h));
  cairo_t* cr = c.cr();
  studio_backdrop(cr, spot.w, spot.h);
  ladder_mark(cr, spot.w / 2, 26, 120);
  title(cr, en(Word::art_thanks_for_playing), {30, 150, spot.w - 60, 60}, 46);
  const TextStyle line{.face = Face::comic, .size = 22, .fill = pal::cream, .outline = 3, .outline_colour = pal::ink};
  const std::string lines[] = {en(Word::art_quiz_ladder), en(Word::art_made_for), en(Word::art_built_with),
                               en(Word::art_see_you_on_the_ladder_again)};
  double y = 230;
  for (const std::string& text : lines) {
    text_centered(cr, text, {30, y, spot.w - 60, 40}, line);
    y += 52;
  }
  for (const auto& [x, yy, s] :
       std::array<std::array<double, 3>, 4>{{{80, 80, 12}, {560, 70, 14}, {90, 430, 10}, {550, 440, 12}}})
    sparkle(cr, x, yy, s, 0.9);
  c.save(img_file(img, L::kCredits));
}

}  // namespace

void make_front_art(const std::filesystem::path& img) {
  make_menu(img);
  make_name_entry(img);
  make_credits(img);
}

}  // namespace qltools::art

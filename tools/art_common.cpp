#include "art_common.h"

#include "drawing.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace qltools::art {

Rgb hex(std::uint32_t rgb) { return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0}; }

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_)) {
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS || cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    throw std::runtime_error("art: cannot make a drawing surface");
  }
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_paint(cr_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::save(const std::filesystem::path& file) const {
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("art: drawing failed for " + file.string() + ": " +
                             cairo_status_to_string(cairo_status(cr_)));
  save_jpeg(surface_, file, 92);
}

void paint_crop(const Canvas& dst, const Canvas& src, double x, double y) {
  cairo_t* cr = dst.cr();
  cairo_save(cr);
  cairo_set_source_surface(cr, src.surface(), -x, -y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
}

void save_piece(const Canvas& screen, Rect spot, const std::function<void(cairo_t*)>& draw,
                const std::filesystem::path& file) {
  Canvas piece(static_cast<int>(spot.w), static_cast<int>(spot.h));
  paint_crop(piece, screen, spot.x, spot.y);
  cairo_t* cr = piece.cr();
  cairo_save(cr);
  cairo_translate(cr, -spot.x, -spot.y);
  draw(cr);
  cairo_restore(cr);
  piece.save(file);
}

void set_colour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void rounded_rect(cairo_t* cr, Rect r, double radius) {
  const double pi = std::numbers::pi;
  radius = std::min(radius, std::min(r.w, r.h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.x + r.w - radius, r.y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, r.x + r.w - radius, r.y + r.h - radius, radius, 0, pi / 2);
  cairo_arc(cr, r.x + radius, r.y + r.h - radius, radius, pi / 2, pi);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void fill_path_vgradient(cairo_t* cr, double y0, double y1, std::initializer_list<ColourStop> stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  for (const ColourStop& s : stops) {
    cairo_pattern_add_color_stop_rgba(g, s.at, s.colour.r, s.colour.g, s.colour.b, s.alpha);
  }
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

void stroke_path(cairo_t* cr, Rgb c, double width, double alpha) {
  set_colour(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void light_spot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, alpha * 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void studio_backdrop(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w * 0.3, h);
  cairo_pattern_add_color_stop_rgb(g, 0, pal::deep_blue.r, pal::deep_blue.g, pal::deep_blue.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, pal::purple.r, pal::purple.g, pal::purple.b);
  cairo_pattern_add_color_stop_rgb(g, 1, pal::night.r, pal::night.g, pal::night.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Faint light beams fanning from the top centre.
  cairo_save(cr);
  for (int i = 0; i < 9; ++i) {
    const double a = (i - 4) * 0.19;
    const double len = h * 1.3;
    const double x0 = w / 2, y0 = -h * 0.15;
    const double half = 0.035;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + len * std::sin(a - half), y0 + len * std::cos(a - half));
    cairo_line_to(cr, x0 + len * std::sin(a + half), y0 + len * std::cos(a + half));
    cairo_close_path(cr);
    cairo_pattern_t* beam = cairo_pattern_create_linear(x0, y0, x0, y0 + len);
    cairo_pattern_add_color_stop_rgba(beam, 0, 0.7, 0.75, 1.0, 0.10);
    cairo_pattern_add_color_stop_rgba(beam, 1, 0.7, 0.75, 1.0, 0.0);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
  }
  cairo_restore(cr);
  light_spot(cr, w * 0.2, h * 0.25, w * 0.45, pal::royal, 0.35);
  light_spot(cr, w * 0.85, h * 0.7, w * 0.4, pal::violet, 0.30);
}

void glow_path(cairo_t* cr, Rgb c, double width, double alpha) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    cairo_set_line_width(cr, width * i / steps);
    set_colour(cr, c, alpha / steps * 1.6);
    cairo_stroke_preserve(cr);
  }
  cairo_restore(cr);
}

void gold_plate(cairo_t* cr, Rect r, double radius, bool lit) {
  // Rim: a metallic gold gradient.
  rounded_rect(cr, r, radius);
  fill_path_vgradient(cr, r.y, r.y + r.h, {{0, pal::gold_light}, {0.45, pal::gold}, {1, pal::gold_dark}});
  cairo_new_path(cr);

  const double inset = std::max(1.5, std::min(r.w, r.h) * 0.09);
  const Rect in{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
  rounded_rect(cr, in, std::max(0.0, radius - inset));
  if (lit) {
    fill_path_vgradient(cr, in.y, in.y + in.h,
                        {{0, {1.0, 0.93, 0.55}}, {0.5, {0.96, 0.72, 0.16}}, {1, {0.72, 0.45, 0.05}}});
  } else {
    fill_path_vgradient(cr, in.y, in.y + in.h,
                        {{0, {0.20, 0.30, 0.78}}, {0.5, {0.08, 0.12, 0.45}}, {1, {0.04, 0.05, 0.22}}});
  }
  cairo_new_path(cr);
  // Gloss on the upper half.
  rounded_rect(cr, {in.x + 1, in.y + 1, in.w - 2, in.h * 0.45}, std::max(0.0, radius - inset - 1));
  cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.30 : 0.13);
  cairo_fill(cr);
}

void dark_panel(cairo_t* cr, Rect r, double radius, double rim) {
  rounded_rect(cr, r, radius);
  glow_path(cr, pal::gold, 10, 0.35);
  fill_path_vgradient(cr, r.y, r.y + r.h, {{0, {0.10, 0.10, 0.36}}, {1, {0.02, 0.02, 0.12}}});
  cairo_pattern_t* edge = cairo_pattern_create_linear(0, r.y, 0, r.y + r.h);
  cairo_pattern_add_color_stop_rgb(edge, 0, pal::gold_light.r, pal::gold_light.g, pal::gold_light.b);
  cairo_pattern_add_color_stop_rgb(edge, 0.5, pal::gold.r, pal::gold.g, pal::gold.b);
  cairo_pattern_add_color_stop_rgb(edge, 1, pal::gold_dark.r, pal::gold_dark.g, pal::gold_dark.b);
  cairo_set_source(cr, edge);
  cairo_set_line_width(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(edge);
}

void spot_frame(cairo_t* cr, Rect spot, double radius, double glow_width, double glow_alpha, Rgb well) {
  rounded_rect(cr, {spot.x - 4, spot.y - 4, spot.w + 8, spot.h + 8}, radius);
  glow_path(cr, pal::gold, glow_width, glow_alpha);
  set_colour(cr, pal::gold);
  cairo_fill(cr);
  cairo_rectangle(cr, spot.x, spot.y, spot.w, spot.h);
  set_colour(cr, well);
  cairo_fill(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points) {
  const double pi = std::numbers::pi;
  for (int i = 0; i < points * 2; ++i) {
    const double a = -pi / 2 + i * pi / points;
    const double rr = (i % 2 == 0) ? r_out : r_in;
    if (i == 0)
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, double alpha) {
  light_spot(cr, cx, cy, size * 1.2, pal::gold_light, alpha * 0.6);
  star_path(cr, cx, cy, size, size * 0.18, 4);
  set_colour(cr, pal::white, alpha);
  cairo_fill(cr);
}

namespace {

void select_face(cairo_t* cr, Face face) {
  if (face == Face::comic)
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  else
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
}

// Chooses the face with grayscale anti-aliasing only, so the pictures do not depend on the
// screen's subpixel set-up.
void begin_text(cairo_t* cr, Face face) {
  select_face(cr, face);
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, opts);
  cairo_font_options_destroy(opts);
}

}  // namespace

void text_centered(cairo_t* cr, const std::string& text, Rect box, TextStyle style) {
  cairo_save(cr);
  begin_text(cr, style.face);

  double size = style.size;
  cairo_text_extents_t ext;
  for (;;) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.width + style.outline <= box.w || size <= 4) break;
    size *= 0.95;
  }
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Centre the ink box horizontally and the cap height vertically.
  const double x = box.x + (box.w - ext.width) / 2 - ext.x_bearing;
  const double y = style.font_height ? box.y + box.h / 2 + (fe.ascent - fe.descent) / 2
                                     : box.y + box.h / 2 - (ext.y_bearing + ext.height / 2);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (style.glow > 0) glow_path(cr, style.glow_colour, style.glow, 0.5);
  if (style.outline > 0) {
    set_colour(cr, style.outline_colour);
    cairo_set_line_width(cr, style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  if (style.gold_fill) {
    const double top = y + ext.y_bearing, bottom = top + ext.height;
    fill_path_vgradient(cr, top, bottom, {{0, pal::gold_light}, {0.5, pal::gold}, {1, {0.80, 0.50, 0.08}}});
    cairo_new_path(cr);
  } else {
    set_colour(cr, style.fill);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

std::uint32_t Rng::next() {
  state_ = state_ * 1664525u + 1013904223u;
  return state_ >> 8;
}

double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() / double(1u << 24)); }

std::string money(long amount) {
  std::string digits = std::to_string(amount);
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

double paragraph(cairo_t* cr, const std::string& text, Rect box, Face face, double size, Rgb colour, bool centred) {
  cairo_save(cr);
  begin_text(cr, face);
  cairo_set_font_size(cr, size);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  set_colour(cr, colour);
  double y = box.y + fe.ascent;
  std::string line;
  const auto flush = [&] {
    cairo_text_extents_t width;
    cairo_text_extents(cr, line.c_str(), &width);
    cairo_move_to(cr, centred ? box.x + (box.w - width.x_advance) / 2 : box.x, y);
    cairo_show_text(cr, line.c_str());
    line.clear();
    y += fe.height;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    cairo_text_extents_t ext;
    cairo_text_extents(cr, longer.c_str(), &ext);
    if (!line.empty() && ext.x_advance > box.w) {
      flush();
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  if (!line.empty()) flush();
  cairo_restore(cr);
  return y - fe.ascent;
}

void push_button(cairo_t* cr, Rect r, const std::string& label, Rgb face, bool pressed) {
  const double radius = std::min(r.w, r.h) * 0.32;
  rounded_rect(cr, r, radius);
  if (pressed) glow_path(cr, pal::gold_light, 14, 0.8);
  fill_path_vgradient(cr, r.y, r.y + r.h, {{0, pal::gold_light}, {0.5, pal::gold}, {1, pal::gold_dark}});
  cairo_new_path(cr);
  const Rect in{r.x + 4, r.y + 4, r.w - 8, r.h - 8};
  rounded_rect(cr, in, radius - 4);
  if (pressed)
    fill_path_vgradient(cr, in.y, in.y + in.h, {{0, pal::white}, {0.5, pal::gold_light}, {1, pal::gold}});
  else
    fill_path_vgradient(cr, in.y, in.y + in.h,
                        {{0, mix(face, pal::white, 0.35)}, {0.55, face}, {1, mix(face, pal::ink, 0.6)}});
  cairo_new_path(cr);
  rounded_rect(cr, {in.x + 2, in.y + 2, in.w - 4, in.h * 0.42}, radius - 6);
  cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.45 : 0.22);
  cairo_fill(cr);
  const TextStyle style = pressed ? TextStyle{.size = 20, .fill = pal::ink}
                                  : TextStyle{.size = 20, .fill = pal::white, .outline = 3, .outline_colour = pal::ink};
  text_centered(cr, label, {in.x + 3, in.y, in.w - 6, in.h}, style);
}

}  // namespace qltools::art

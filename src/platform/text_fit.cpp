#include "platform/text_fit.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/text_render.h"

namespace ql {

bool fits_in_lines(TTF_Font* font, std::string_view text, int w, int h, bool wrap) {
  if (font == nullptr || w <= 0) return false;
  // One line more than allowed is enough to know that the text does not fit.
  const std::vector<std::string> lines =
      wrap_lines(font, std::string(showable_part(font, text, w, h)), w, wrap, kFitLines + 1);
  if (lines.size() > (wrap ? kFitLines : 1)) return false;
  const bool narrow =
      std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return text_width(font, l) <= w; });
  return narrow && static_cast<int>(lines.size()) * TTF_FontLineSkip(font) <= h;
}

Rect fit_room(const TextFit& fit, Rect box) {
  return {box.x + fit.margin, box.y + fit.margin, box.w - 2 * fit.margin, box.h - 2 * fit.margin};
}

double fitted_points(const TextFit& fit, std::string_view text, Rect box, bool wrap,
                     const std::function<TTF_Font*(double points)>& font_at) {
  const Rect room = fit_room(fit, box);
  for (const double points : fit.sizes) {
    if (fits_in_lines(font_at(points), text, room.w, room.h, wrap)) return points;
  }
  return fit.sizes.empty() ? 0.0 : fit.sizes.back();
}

TextFitter::TextFitter() {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextFitter::~TextFitter() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* TextFitter::font(const std::string& file, int pixels) {
  const auto key = std::make_pair(file, pixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixels);
  if (f == nullptr) throw std::runtime_error("cannot open the font " + file + ": " + TTF_GetError());
  fonts_.emplace(key, f);
  return f;
}

double TextFitter::points_for(const std::string& font_file, const TextFit& fit, std::string_view text, Rect box) {
  return fitted_points(fit, text, box, true, [&](double points) { return font(font_file, font_pixels(points)); });
}

bool TextFitter::fits(const std::string& font_file, const TextFit& fit, std::string_view text, Rect box) {
  if (fit.sizes.empty()) return false;
  const Rect room = fit_room(fit, box);
  return fits_in_lines(font(font_file, font_pixels(fit.sizes.back())), text, room.w, room.h);
}

}  // namespace ql

#include "platform/text_fit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/text_render.h"

namespace ql {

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

bool TextFitter::fits(const std::string& font_file, double points, std::string_view text, int w, int h) {
  // The same pixel size and the same line breaks as the labels on the screen.
  TTF_Font* f = font(font_file, font_pixels(points));
  // One line more than the box holds is enough to know that the text does not fit.
  const std::vector<std::string> lines =
      wrap_lines(f, std::string(showable_part(f, text, w, h)), w, true,
                 static_cast<std::size_t>(std::max(0, h) / std::max(1, TTF_FontLineSkip(f)) + 1));
  const bool narrow = std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return text_width(f, l) <= w; });
  return narrow && static_cast<int>(lines.size()) * TTF_FontLineSkip(f) <= h;
}

}  // namespace ql

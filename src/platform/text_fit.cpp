#include "platform/text_fit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace ql {

namespace {

// Sizes are opened in quarter pixels: a point size of 4 * px at 18 dpi is px pixels.
constexpr int kQuarterDpi = 18;

int text_width(TTF_Font* font, const std::string& text) {
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) throw std::runtime_error(std::string("cannot measure text: ") + TTF_GetError());
  return w;
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

TextFitter::TextFitter() {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextFitter::~TextFitter() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* TextFitter::font(const std::string& file, double px_size) {
  const long quarters = std::lround(px_size * 4.0);
  const auto key = std::make_pair(file, quarters);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontDPI(file.c_str(), static_cast<int>(quarters), kQuarterDpi, kQuarterDpi);
  if (f == nullptr) throw std::runtime_error("cannot open the font " + file + ": " + TTF_GetError());
  fonts_.emplace(key, f);
  return f;
}

bool TextFitter::fits(const std::string& font_file, double px_size, std::string_view text, int w, int h) {
  TTF_Font* f = font(font_file, px_size);
  int lines = 0;
  std::string line;
  for (const auto& word : words_of(text)) {
    if (text_width(f, word) > w) return false;
    if (lines > 0 && text_width(f, line + ' ' + word) <= w) {
      line += ' ' + word;
    } else {
      ++lines;
      line = word;
    }
  }
  return std::max(lines, 1) * TTF_FontLineSkip(f) <= h;
}

bool text_fits(const std::string& font_file, double px_size, std::string_view text, int w, int h) {
  TextFitter fitter;
  return fitter.fits(font_file, px_size, text, w, h);
}

}  // namespace ql

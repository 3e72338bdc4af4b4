// Whether a text fits a box when drawn in a given TrueType font, word-wrapped greedily as the
// game's labels wrap it. Used by the question-bank tools to refuse texts too long for the screen.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

struct _TTF_Font;

namespace ql {

// Opens fonts once and measures with them; needs no window.
class TextFitter {
 public:
  TextFitter();
  ~TextFitter();
  TextFitter(const TextFitter&) = delete;
  TextFitter& operator=(const TextFitter&) = delete;

  // px_size is the font's em in pixels (points * 96 / 72 at 96 dpi). The text is wrapped at
  // blanks onto lines no wider than w; it fits when no word alone is wider than w and the lines
  // take at most h pixels (line skip per line). Throws std::runtime_error for an unusable font.
  bool fits(const std::string& font_file, double px_size, std::string_view text, int w, int h);

 private:
  _TTF_Font* font(const std::string& file, double px_size);
  std::map<std::pair<std::string, long>, _TTF_Font*> fonts_;
};

bool text_fits(const std::string& font_file, double px_size, std::string_view text, int w, int h);

// Points to pixels at 96 dpi.
constexpr double points_to_pixels(double pt) { return pt * 96.0 / 72.0; }

}  // namespace ql

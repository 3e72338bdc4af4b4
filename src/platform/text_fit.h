// Whether a text fits a box when drawn in a given TrueType font, at the size and with the
// wrapping the game's labels use. Used by the question-bank tools to refuse texts too long for
// the screen.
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

  // The text is wrapped as a label wraps it in a box w pixels wide; it fits when no line is
  // wider than w and the lines take at most h pixels (line skip per line). Throws
  // std::runtime_error for an unusable font.
  bool fits(const std::string& font_file, double points, std::string_view text, int w, int h);

 private:
  _TTF_Font* font(const std::string& file, int pixels);
  std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
};

}  // namespace ql

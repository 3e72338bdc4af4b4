// The one rule that fits a text to its box: the largest of a short set of sizes at which the text
// fits the box, less a margin on every side, in up to three lines. The screens' fitted labels are
// drawn by it, and the question-bank tools refuse texts that do not fit even at the smallest size.
#pragma once

#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/controls.h"

namespace ql {

inline constexpr std::size_t kFitLines = 3;

// Whether `text`, wrapped as a label wraps it, fits w x h in `font`: at most kFitLines lines
// (at most one when wrap is false), none wider than w, and their line skips no taller than h.
bool fits_in_lines(TTF_Font* font, std::string_view text, int w, int h, bool wrap = true);

// The room a fitted text may take inside its control's rectangle.
Rect fit_room(const TextFit& fit, Rect box);

// The size a fitted text is drawn at: the largest of fit.sizes at which it fits the room, or
// the smallest when none does. font_at opens the label's face at a size (nullptr: no font).
double fitted_points(const TextFit& fit, std::string_view text, Rect box, bool wrap,
                     const std::function<TTF_Font*(double points)>& font_at);

// Opens font files once and measures with them; needs no window.
class TextFitter {
 public:
  TextFitter();
  ~TextFitter();
  TextFitter(const TextFitter&) = delete;
  TextFitter& operator=(const TextFitter&) = delete;

  // The size fitted_points picks with this font file. Throws std::runtime_error for an unusable font.
  double points_for(const std::string& font_file, const TextFit& fit, std::string_view text, Rect box);
  // Whether the text fits its room at least at the smallest size.
  bool fits(const std::string& font_file, const TextFit& fit, std::string_view text, Rect box);

 private:
  TTF_Font* font(const std::string& file, int pixels);
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace ql

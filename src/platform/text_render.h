// Label text: the game's font faces mapped onto the bundled fonts, word wrapping, and the
// effect labels' text styles, rendered into an ARGB picture.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/effects.h"

namespace ql {

// Font sizes are Windows points; the screen has 96 pixels an inch.
int font_pixels(double points);

// The font files the game's faces map to, opened once per pixel size.
class FontSet {
 public:
  explicit FontSet(std::filesystem::path fonts_dir);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The file a face is drawn with: the fonts folder first, then the system's font folders.
  std::filesystem::path file_for(const Font& font) const;
  // nullptr when no font could be opened (labels are then left blank).
  TTF_Font* get(const Font& font);

 private:
  std::filesystem::path fonts_dir_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

// A label's text laid out and styled. Pixels are ARGB (not premultiplied), width x height,
// and the text box starts `pad` pixels in from the top-left corner.
struct TextImage {
  int width = 0;
  int height = 0;
  int pad = 0;
  int text_height = 0;  // height of the laid-out lines
  std::vector<uint32_t> argb;
};

// Width in pixels of one line of text (0 for an empty one).
int text_width(TTF_Font* font, const std::string& s);

// Lines of `text` as they fit in `box_width` (no wrapping when wrap is false), at most max_lines.
std::vector<std::string> wrap_lines(TTF_Font* font, const std::string& text, int box_width, bool wrap,
                                    std::size_t max_lines = SIZE_MAX);

// The lines a label shows: as wrap_lines lays them out, but when that leaves one word alone on the
// last of several lines, the same number of lines as evenly as they go (the narrowest width that
// still gives that many), so no word is left on its own while a better break exists.
std::vector<std::string> shown_lines(TTF_Font* font, const std::string& text, int box_width, bool wrap,
                                     std::size_t max_lines = SIZE_MAX);

// The start of `text` that can show in a box: as many lines as the box holds and two more,
// of letters no narrower than a sixth of the font's height. A label is drawn clipped to its box,
// so what lies beyond can be cut before layout: a text of any length costs no more than a boxful.
std::string_view showable_part(TTF_Font* font, std::string_view text, int box_width, int box_height);

// The text laid out in a box box_width wide; what cannot show in box_height is cut first.
TextImage render_text(TTF_Font* font, const std::string& text, Color fore, TextStyle style, int box_width, Align align,
                      bool wrap, int box_height = kScreenHeight);

}  // namespace ql

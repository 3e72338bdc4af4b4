// The screens' own layouts, as the game-data maker reads them: the rectangles the pictures are
// drawn to come from the screens' control tables.
#pragma once

#include "art_common.h"
#include "screens/layout.h"

namespace qltools::art {

inline Rect to_art(const ql::Rect& r) { return Rect{double(r.x), double(r.y), double(r.w), double(r.h)}; }

// The rectangle of a control in a layout.
inline Rect spot_of(const std::vector<ql::Control>& table, std::string_view name, int index = -1) {
  return to_art(ql::layout::find(table, name, index).rect);
}

// An asset name of the game ("\img\menu.jpg") as a file under the game's img folder.
inline std::filesystem::path img_file(const std::filesystem::path& img, std::string_view asset) {
  const std::size_t slash = asset.find_last_of('\\');
  return img / std::string(asset.substr(slash == std::string_view::npos ? 0 : slash + 1));
}

}  // namespace qltools::art

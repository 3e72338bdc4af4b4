#include "platform/hand_pointer.h"

namespace ql {

namespace {

constexpr int kHotX = 13;
constexpr int kHotY = 9;

constexpr std::array<std::string_view, CursorBits::kSize> kHandRows = {
    "                                ", "                                ", "                                ",
    "                                ", "                                ", "                                ",
    "                                ", "                                ", "                                ",
    "             XX                 ", "            X..X                ", "            X..X                ",
    "            X..X                ", "            X..X                ", "            X..XXX              ",
    "            X..X..XXX           ", "            X..X..X..XXX        ", "         XX X..X..X..X.X        ",
    "        X..XX........X.X        ", "        X...X..........X        ", "         X.............X        ",
    "          X............X        ", "          X...........X         ", "           X..........X         ",
    "           X.........X          ", "            X........X          ", "            X........X          ",
    "            XXXXXXXXXX          ", "                                ", "                                ",
    "                                ", "                                ",
};

}  // namespace

const std::array<std::string_view, CursorBits::kSize>& hand_pointer_rows() { return kHandRows; }

CursorBits hand_pointer_bits() {
  CursorBits bits;
  bits.hot_x = kHotX;
  bits.hot_y = kHotY;
  for (int y = 0; y < CursorBits::kSize; ++y) {
    for (int x = 0; x < CursorBits::kSize; ++x) {
      const char c = kHandRows[y][x];
      const int byte = (y * CursorBits::kSize + x) / 8;
      const auto bit = static_cast<uint8_t>(0x80u >> (x % 8));
      if (c == 'X') bits.data[byte] |= bit;
      if (c == 'X' || c == '.') bits.mask[byte] |= bit;
    }
  }
  return bits;
}

}  // namespace ql

// The hand pointer shown over clickable zones: a 32 x 32 two-colour hand with the index
// finger raised, its hot spot at the fingertip.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ql {

struct CursorBits {
  static constexpr int kSize = 32;
  // One bit a pixel, most significant bit first, 4 bytes a row (SDL_CreateCursor's layout).
  std::array<uint8_t, kSize * kSize / 8> data{};  // 1: black
  std::array<uint8_t, kSize * kSize / 8> mask{};  // 1: drawn (black or white); 0: transparent
  int hot_x = 0, hot_y = 0;
};

// The picture: 'X' black outline, '.' white fill, ' ' transparent.
const std::array<std::string_view, CursorBits::kSize>& hand_pointer_rows();
CursorBits hand_pointer_bits();

}  // namespace ql

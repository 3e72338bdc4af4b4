// UTF-8 letters of question texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ql {

inline void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The letter that starts at s[i], moving i past it; kBadUtf8 (i moved one byte) for a byte that
// starts no well-formed letter.
inline constexpr char32_t kBadUtf8 = 0xFFFFFFFF;
inline char32_t next_utf8(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int more = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (b < 0x80) {
    ++i;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    more = 1, c = b & 0x1F, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    more = 2, c = b & 0x0F, least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    more = 3, c = b & 0x07, least = 0x10000;
  } else {
    ++i;
    return kBadUtf8;
  }
  if (i + static_cast<std::size_t>(more) >= s.size()) {
    ++i;
    return kBadUtf8;
  }
  for (int k = 1; k <= more; ++k) {
    const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return kBadUtf8;
    }
    c = (c << 6) | (t & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kBadUtf8;
  }
  i += static_cast<std::size_t>(more) + 1;
  return c;
}

}  // namespace ql

// Texts as the game measures them: blanks at either end do not count, and a letter written
// with several bytes (UTF-8) counts once.
#pragma once

#include <cstddef>
#include <string_view>

namespace ql {

// The text without the blanks (spaces) at either end.
constexpr std::string_view trim_blanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Letters of a UTF-8 text.
constexpr std::size_t letter_count(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace ql

#include "platform/words.h"

namespace ql {

std::string fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  for (const std::string_view value : values) {
    const std::size_t at = text.find("{}");
    if (at == std::string_view::npos) break;
    out += std::string(text.substr(0, at)) + std::string(value);
    text.remove_prefix(at + 2);
  }
  return out + std::string(text);
}

}  // namespace ql

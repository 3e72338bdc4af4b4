#include "platform/assets.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <system_error>

namespace ql {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

AssetIndex::AssetIndex(std::filesystem::path root) : root_(std::move(root)) {
  root_text_ = lower(root_.generic_string());
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) add(it->path());
  }
}

std::string AssetIndex::key_of(std::string_view name) const {
  std::string s(name);
  std::replace(s.begin(), s.end(), '\\', '/');
  s = lower(s);
  if (!root_text_.empty() && s.starts_with(root_text_)) s.erase(0, root_text_.size());
  while (s.starts_with('/')) s.erase(0, 1);
  std::string key;
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find('/', start);
    if (end == std::string::npos) end = s.size();
    const std::string part = s.substr(start, end - start);
    if (part == "..") return {};
    if (!part.empty() && part != ".") {
      if (!key.empty()) key += '/';
      key += part;
    }
    start = end + 1;
  }
  return key;
}

std::optional<std::filesystem::path> AssetIndex::resolve(std::string_view name) const {
  const std::string key = key_of(name);
  if (key.empty()) return std::nullopt;
  const auto it = files_.find(key);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::filesystem::path> AssetIndex::find(std::string_view name) {
  auto file = resolve(name);
  if (!file && reported_.insert(std::string(name)).second) std::cerr << "missing asset: " << name << '\n';
  return file;
}

void AssetIndex::add(const std::filesystem::path& file) {
  const std::string rel = std::filesystem::relative(file, root_).generic_string();
  const std::string key = key_of(rel);
  if (!key.empty()) files_[key] = file;
}

}  // namespace ql

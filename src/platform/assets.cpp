#include "platform/assets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "platform/report.h"

namespace ql {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string slashes(std::string_view name) {
  std::string s(name);
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

}  // namespace

std::filesystem::path game_folder(const std::filesystem::path& named) {
  std::error_code ec;
  auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(named, ec), ec);
  return ec ? named : folder;
}

AssetIndex::AssetIndex(std::filesystem::path root) : root_(game_folder(root)) {
  root_text_ = slashes(root_.string());
  index_tree(root_, "");
}

// Each path the walk gives is folder's own text, a separator and the file's path under it: the
// key is cut from the text, much faster than working the relative path out part by part.
void AssetIndex::index_tree(const std::filesystem::path& folder, const std::string& prefix) {
  const std::string& top = folder.native();
  const std::size_t skip = top.size() + (top.ends_with('/') ? 0 : 1);
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) files_[prefix + lower(slashes(it->path().native().substr(skip)))] = it->path();
  }
}

std::string AssetIndex::key_of(std::string_view name) const {
  std::string s = slashes(name);
  // A full path under the game folder is taken relative to it; any other name is relative to
  // the game folder whatever it starts with, so nothing outside the folder can be reached.
  if (!root_text_.empty() && s.size() > root_text_.size() && s.compare(0, root_text_.size(), root_text_) == 0 &&
      s[root_text_.size()] == '/')
    s.erase(0, root_text_.size());
  // Normalise: drop empty and "." parts; ".." leaves the game folder.
  std::string out;
  std::size_t i = 0;
  while (i <= s.size()) {
    std::size_t j = s.find('/', i);
    if (j == std::string::npos) j = s.size();
    std::string_view part(s.data() + i, j - i);
    if (part == "..") return {};
    if (!part.empty() && part != ".") {
      out += '/';
      out += part;
    }
    i = j + 1;
  }
  return out.empty() ? std::string() : lower(out.substr(1));
}

void AssetIndex::add(const std::filesystem::path& file) {
  std::string rel = slashes(file.lexically_relative(root_).string());
  if (rel.empty() || rel.rfind("..", 0) == 0) return;
  files_[lower(rel)] = file;
}

void AssetIndex::mount(const std::filesystem::path& folder, std::string_view under) {
  const std::string prefix = key_of(under) + "/";
  std::erase_if(files_, [&](const auto& entry) { return entry.first.rfind(prefix, 0) == 0; });
  index_tree(folder, prefix);
}

std::optional<std::filesystem::path> AssetIndex::resolve(std::string_view name) const {
  const std::string key = key_of(name);
  if (key.empty()) return std::nullopt;
  auto it = files_.find(key);
  // Long sounds ship compressed: a sound asked for by its .wav name is the .ogg of the same
  // name, unless a WAV of that name is there (a player may drop in a recording of their own).
  constexpr std::string_view kWav = ".wav";
  if (it == files_.end() && key.ends_with(kWav)) it = files_.find(key.substr(0, key.size() - kWav.size()) + ".ogg");
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::filesystem::path> AssetIndex::find(std::string_view name) {
  auto file = resolve(name);
  if (!file && !name.empty()) {
    std::string key = key_of(name);
    if (key.empty()) key = std::string(name);
    if (reported_.insert(key).second) report_error("missing game file " + std::string(name));
  }
  return file;
}

}  // namespace ql

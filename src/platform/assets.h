// Finds the game's files. Asset names are written Windows-style ("\img\OURO3.JPG"), relative
// to the game folder or prefixed with it; separators become "/" and letter case is ignored.
// Only files inside the game folder can be found. A sound named "x.wav" is "x.ogg" when there is
// no "x.wav".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace ql {

// The one spelling of a game folder that every part of the game uses: absolute, with links
// and "." or ".." resolved, so that any way of naming the folder finds the same files.
std::filesystem::path game_folder(const std::filesystem::path& named);

class AssetIndex {
 public:
  AssetIndex() = default;
  // Indexes every file under game_folder(root) once.
  explicit AssetIndex(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // The file an asset name stands for, if the game folder holds it.
  std::optional<std::filesystem::path> resolve(std::string_view name) const;
  // As resolve, but a missing name is reported once on standard error.
  std::optional<std::filesystem::path> find(std::string_view name);
  // Adds a file made after start-up (a test fixture, for instance).
  void add(const std::filesystem::path& file);
  // Puts the files of `folder` in the place of everything under the asset folder `under`
  // ("narration"): a question pack's spoken questions stand in for the game's own.
  void mount(const std::filesystem::path& folder, std::string_view under);

  // The key an asset name is looked up by: relative, "/"-separated, lower case; empty when
  // the name points outside the game folder.
  std::string key_of(std::string_view name) const;

 private:
  void index_tree(const std::filesystem::path& folder, const std::string& prefix);

  std::filesystem::path root_;
  std::string root_text_;
  std::unordered_map<std::string, std::filesystem::path> files_;
  std::unordered_set<std::string> reported_;
};

}  // namespace ql

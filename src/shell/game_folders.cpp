#include "shell/game_folders.h"

#include "shell/game_facts.h"

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace ql {

namespace {

fs::path player_data_dir(const FolderSettings& s) {
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base directory rules ask.
  if (!s.xdg_data_home.empty() && fs::path(s.xdg_data_home).is_absolute())
    return fs::path(s.xdg_data_home) / "quizladder";
  if (!s.home.empty()) return fs::path(s.home) / ".local" / "share" / "quizladder";
  throw std::runtime_error("no folder for the scoreboard: neither XDG_DATA_HOME nor HOME is set (try --data-dir)");
}

}  // namespace

GameFolders find_game_folders(const fs::path& program_dir, const fs::path& installed_data,
                              const FolderSettings& settings) {
  std::error_code ec;
  GameFolders f;
  if (fs::exists(program_dir / kBankFile, ec)) {
    f.game_dir = program_dir;
    f.store_dir = settings.data_dir.value_or(program_dir);
    return f;
  }
  f.game_dir = fs::weakly_canonical(program_dir / installed_data, ec);
  if (ec || !fs::exists(f.game_dir / kBankFile, ec))
    throw std::runtime_error("the game data is missing: no " + std::string(kBankFile) + " in " + program_dir.string() +
                             " nor in " + (program_dir / installed_data).lexically_normal().string() +
                             " (reinstall the game, or build it again)");
  f.store_dir = settings.data_dir ? *settings.data_dir : player_data_dir(settings);
  return f;
}

void prepare_store_dir(const GameFolders& folders) {
  std::error_code ec;
  fs::create_directories(folders.store_dir, ec);
  if (ec) throw std::runtime_error("cannot make the folder " + folders.store_dir.string() + ": " + ec.message());
  if (fs::equivalent(folders.store_dir, folders.game_dir, ec)) return;
  for (const std::string_view name : {kBankFile, kParamFile}) {
    const fs::path from = folders.game_dir / name;
    const fs::path to = folders.store_dir / name;
    // Copied beside its place under one fixed name and renamed into it, so an interrupted copy
    // leaves no half store, and what a killed run left is cleared by the next one.
    const fs::path part = folders.store_dir / (std::string(name) + ".part");
    fs::remove(part, ec);
    if (fs::exists(to, ec) || !fs::exists(from, ec)) continue;
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (!ec) fs::rename(part, to, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove(part, ignored);
      throw std::runtime_error("cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
    }
  }
}

}  // namespace ql

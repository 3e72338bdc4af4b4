// Where the game's files are. Run from the build, everything is in the game folder beside the
// program. Installed, the game data lies read-only under the installation's share folder and
// the two stores the game writes (the asked-marks and the scoreboard) live in the player's own
// data folder, copied there from the installed data on the first run and never overwritten.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ql {

struct GameFolders {
  std::filesystem::path game_dir;   // the program's game data: pictures, sounds, fonts, narration
  std::filesystem::path store_dir;  // VESKAR.OCX and PARAM.OCX, read and written
};

// What the choice depends on, outside the program: the option and the environment.
struct FolderSettings {
  std::optional<std::filesystem::path> data_dir;  // --data-dir
  std::string xdg_data_home;                      // $XDG_DATA_HOME, empty when unset
  std::string home;                               // $HOME, empty when unset
};

// The game folder beside the program when it holds the question bank, else the installed data
// at `installed_data` (relative to the program's folder); the stores' folder from --data-dir,
// else the game folder (from the build) or $XDG_DATA_HOME/quizladder, ~/.local/share/quizladder
// (installed). Throws std::runtime_error with a plain message when none can be found.
GameFolders find_game_folders(const std::filesystem::path& program_dir, const std::filesystem::path& installed_data,
                              const FolderSettings& settings);

// Makes the stores' folder and copies into it each store of the game folder it lacks, whole or
// not at all; a store already there is never touched. Throws std::runtime_error on failure.
void prepare_store_dir(const GameFolders& folders);

}  // namespace ql

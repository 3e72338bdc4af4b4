// The round's voices, effects and music.
#pragma once

#include <filesystem>
#include <vector>

namespace qltools {

// Writes every voice, effect and music file of the round under <game>/audios and <game>/sons. Deterministic.
void make_round_sounds(const std::filesystem::path& game_dir);

// The files make_round_sounds writes, relative to the game folder, and whether each is a silence.
struct RoundSoundFile {
  std::filesystem::path path;
  bool silent = false;
};
std::vector<RoundSoundFile> round_sound_files();

}  // namespace qltools

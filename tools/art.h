// The pictures of the game round (prize ladder, question screen, helps, buttons, prizes).
#pragma once

#include <filesystem>

namespace qltools {

// Draws every picture of the round into <game>/img (JPEG). Deterministic.
void make_round_art(const std::filesystem::path& game_dir);

}  // namespace qltools

// The pictures of the game round (prize ladder, question screen, helps, buttons, prizes).
#pragma once

#include <filesystem>

namespace qltools {

// Draws every picture of the round into <game>/img (JPEG). Deterministic.
void make_round_art(const std::filesystem::path& game_dir);

// Frees the process-wide caches of cairo and fontconfig (fonts looked up while drawing). Call once
// near the end of a program that drew with cairo, when no cairo object is alive any more, so leak
// checkers see a clean exit.
void release_drawing_caches();

}  // namespace qltools

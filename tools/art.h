// The pictures of the game round (prize ladder, question screen, helps, buttons, prizes).
#pragma once

#include <array>
#include <filesystem>

namespace qltools {

// The desktop icon's sizes in pixels; from kIconLogoSize up it shows the whole logo, below that a
// simpler mark that still reads.
inline constexpr std::array kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};
inline constexpr int kIconLogoSize = 64;

// Draws every picture of the round into <game>/img (JPEG), and the desktop icon into
// <game>/icons/hicolor (PNG in kIconSizes and a scalable SVG). Deterministic.
void make_round_art(const std::filesystem::path& game_dir);

}  // namespace qltools

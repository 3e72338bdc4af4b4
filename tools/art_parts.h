// The round's picture makers, one per screen family; each writes its files into `img`.
#pragma once

#include <filesystem>

namespace qltools::art {

// fundo_valendo, logo_a/b, marcador, ouro1..16, and the desktop icon beside `img` in icons/hicolor.
void make_ladder_art(const std::filesystem::path& img);
// fundo_jogo, the answer covers, the yes/no/stop buttons and the used-help pictures.
void make_game_art(const std::filesystem::path& img);
// p0 ... P1000000: the winnings screens.
void make_prize_art(const std::filesystem::path& img);

// The main menu, the name entry and the credits, with their buttons' pressed looks.
void make_front_art(const std::filesystem::path& img);
// The six rules pages and their buttons.
void make_rules_art(const std::filesystem::path& img);
// The scoreboard, its buttons and its confirmation panel.
void make_board_art(const std::filesystem::path& img);
// The statistics screen's background.
void make_stats_art(const std::filesystem::path& img);
// A party's turn banner and its table.
void make_party_art(const std::filesystem::path& img);

}  // namespace qltools::art

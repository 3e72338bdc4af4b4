// The six helps drawn along the bottom of the question screen, and the pictures the game lays
// over them: the used-help pictures and the four cards the player can draw.
#pragma once

#include <array>
#include <filesystem>

#include "art_common.h"
#include "game/tjogo_layout.h"

namespace qltools::art {

namespace layout = ql::tjogo_layout;

inline constexpr Rect from_layout(ql::Rect r) { return {double(r.x), double(r.y), double(r.w), double(r.h)}; }

// Which helps are drawn used, in the order of the game's help table.
using UsedHelps = std::array<bool, layout::kHelps.size()>;
// Only the help at `index` of the help table used.
UsedHelps only(std::size_t index);

// The file name of a help's used picture, from the game's asset name ("\img\AJUDA1A.jpg").
std::string_view used_picture_file(const layout::Help& help);

// Draws the skips, the guests, the audience with its placards and the fan of cards.
void draw_helps(cairo_t* cr, const UsedHelps& used);

// rei.jpg, as.jpg, dois.jpg and tres.jpg: each card face up over the fan, cut from `screen` where
// the game shows the drawn card.
void make_card_pictures(const Canvas& screen, const std::filesystem::path& img);

}  // namespace qltools::art

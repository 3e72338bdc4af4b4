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

enum class Help { skip1, skip2, skip3, guests, placards, cards };

struct UsedHelps {
  bool skip1 = false, skip2 = false, skip3 = false, guests = false, placards = false, cards = false;
  bool operator[](Help h) const;
};
UsedHelps only(Help h);

// Where each used-help picture is laid (the cards' picture sits left of its zone) and its file.
struct HelpPicture {
  Help help;
  ql::Rect spot;
  const char* file;
};
inline constexpr std::array<HelpPicture, 6> help_pictures = {{{Help::skip1, layout::kSkip1, "AJUDA1A.jpg"},
                                                               {Help::skip2, layout::kSkip2, "AJUDA2A.jpg"},
                                                               {Help::skip3, layout::kSkip3, "AJUDA3A.jpg"},
                                                               {Help::guests, layout::kGuests, "CONVIDADOS_X.JPG"},
                                                               {Help::placards, layout::kPlacards, "PLACAS_X.JPG"},
                                                               {Help::cards, layout::kCardsUsed, "CARTAS_X.JPG"}}};

// Draws the skips, the guests, the audience with its placards and the fan of cards.
void draw_helps(cairo_t* cr, const UsedHelps& used);

// rei.jpg, as.jpg, dois.jpg and tres.jpg: each card face up over the fan, cut from `screen` where
// the game shows the drawn card.
void make_card_pictures(const Canvas& screen, const std::filesystem::path& img);

}  // namespace qltools::art

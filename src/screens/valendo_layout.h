// VALENDO: the prize ladder's background, the flickering logo and the level marker. The marker's
// places, one per level, are the ladder's (bank/ladder.h).
#pragma once

#include "screens/layout.h"

namespace ql::layout::valendo {

inline constexpr std::string_view kBackground = "\\img\\fundo_valendo.jpg";
// A notice about the stores: along the bottom, left of the stake.
constexpr Rect kNoticePlace{0, 440, 452, 40};
inline constexpr std::string_view kLogoA = "\\img\\logo_a.jpg";
inline constexpr std::string_view kLogoB = "\\img\\logo_b.jpg";
inline constexpr std::string_view kMarker = "\\img\\marcador.jpg";
// Where every logo frame shows.
inline constexpr Rect kLogo{23, 12, 173, 114};
inline constexpr int kMarkerSize = 32;
// The star at the bottom right, with the word "PLAY" under it and, under that, what this
// question is worth. At the quick pace the star and its word take a click with the hand pointer
// (a click anywhere goes on too).
inline constexpr int kStarX = 548, kStarY = 368, kStarRadius = 54;
inline constexpr Rect kPlay{470, 414, 156, 22};
inline constexpr Rect kStake{458, 436, 180, 30};
inline constexpr Rect kStarZone{kPlay.x, kStarY - kStarRadius, kPlay.w, kPlay.y + kPlay.h - (kStarY - kStarRadius)};

// Logo A on Image1 and Image3, logo B on Image2 and Image4 (designed a little off its place).
inline std::vector<Control> controls() {
  const auto logo = [](const char* name, Rect r, std::string_view picture) {
    return Control{
        .kind = ControlKind::Picture, .name = name, .rect = r, .visible = false, .picture = std::string(picture)};
  };
  return {
      logo("Image1", kLogo, kLogoA),
      logo("Image2", {12, 23, kLogo.w, kLogo.h}, kLogoB),
      logo("Image3", kLogo, kLogoA),
      logo("Image4", kLogo, kLogoB),
      Control{.kind = ControlKind::Picture,
              .name = "fundo_valores",
              .rect = {392, 12, kMarkerSize, kMarkerSize},
              .visible = false,
              .picture = std::string(kMarker)},
      Control{.kind = ControlKind::Picture, .name = "JOGAR", .rect = kStarZone, .visible = false, .hand = true},
      Control{.kind = ControlKind::Label,
              .name = "STAKE",
              .rect = kStake,
              .visible = false,
              .click_through = true,
              .font = Font{"Comic Sans MS", 15.75, true},
              .fore = colors::kYellow,
              .align = Align::Center},
  };
}

}  // namespace ql::layout::valendo

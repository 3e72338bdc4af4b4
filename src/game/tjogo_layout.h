// Where everything stands on the question screen, in pixels on the 640 x 480 page. The screen's
// control table and the picture maker both read these, so a picture always fits its place.
#pragma once

#include <array>

#include "platform/controls.h"

namespace ql::tjogo_layout {

constexpr Rect kSecondsLeft{8, 0, 54, 50};
constexpr Rect kPlayerName{8, 120, 145, 25};
constexpr Rect kQuestion{184, 16, 257, 81};
constexpr Rect kLadder{56, 150, 108, 184};

// The cover behind the answers: where it rests before the question is shown, and where it goes
// for a text or a picture question.
constexpr Rect kCoverAtStart{162, 98, 299, 246};
constexpr Rect kCoverText{178, 126, 299, 246};
constexpr Rect kCoverPicture{160, 98, 299, 246};

// Answer labels: all at one left edge, one top per answer.
constexpr int kAnswerLeft = 192;
constexpr std::array<int, 4> kAnswerTops{144, 190, 234, 280};
constexpr std::array<Rect, 4> kAnswerPictures{{{192, 120, 122, 101}, {312, 120, 122, 101},
                                               {192, 224, 122, 101}, {312, 224, 122, 101}}};

constexpr Rect kYes{454, 164, 82, 76};
constexpr Rect kNo{514, 160, 85, 82};
constexpr Rect kStop{488, 231, 75, 75};

// The six helps' click zones over their drawings in the background.
constexpr Rect kSkip1{22, 378, 76, 79};
constexpr Rect kSkip2{91, 354, 83, 105};
constexpr Rect kSkip3{161, 383, 72, 63};
constexpr Rect kGuests{233, 335, 134, 124};
constexpr Rect kPlacards{382, 352, 134, 124};
constexpr Rect kCards{516, 352, 92, 114};
// The drawn card stands one pixel lower than the resting zone; the used picture stands left of it.
constexpr Rect kCardShown{516, 353, 92, 114};
constexpr Rect kCardsUsed{500, 354, 92, 114};

// The guests' answers, one digit above each guest.
constexpr std::array<Rect, 3> kGuestAnswers{{{272, 328, 17, 27}, {304, 328, 17, 27}, {336, 328, 17, 27}}};

// The audience's placards: the number painted on each, and the share written beside it.
constexpr std::array<Rect, 4> kPlacardNumbers{{{400, 352, 8, 13}, {480, 364, 8, 13}, {400, 400, 8, 13},
                                               {488, 416, 8, 13}}};
constexpr std::array<Rect, 4> kPlacardShares{{{408, 368, 33, 19}, {448, 384, 33, 19}, {416, 400, 33, 19},
                                              {448, 424, 33, 19}}};

}  // namespace ql::tjogo_layout

// The audience's placards: four shares in per cent, the right answer's always the largest.
#pragma once

#include <array>

namespace ql {

// From the draw r (1..51): the right answer's share P = 100 - r, the share A of one wrong answer,
// and the share B of each of the two others. The four add up to 100 or 99; nothing evens them.
struct PlacardShares {
  int right, a, b;
};
PlacardShares placard_shares(int r);

// The share on each placard (answers 1..4) for the draw r and the right answer (1..4).
std::array<int, 4> placard_percentages(int r, int right);

}  // namespace ql

// The audience's placards: four shares in per cent, the right answer's always the largest.
#pragma once

#include <array>

namespace ql {

// From the draw r (1..51): the right answer's share P = 100 - r, the share B of two wrong answers
// (half of what is left after half of r) and the share A of the third, the rest: the four add up
// to 100, and P > A >= B.
struct PlacardShares {
  int right, a, b;
};
PlacardShares placard_shares(int r);

// The share on each placard (answers 1..4) for the draw r and the right answer (1..4).
std::array<int, 4> placard_percentages(int r, int right);

}  // namespace ql

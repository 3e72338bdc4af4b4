// The cards help: the player draws king, ace, two or three, and the card takes away that many
// wrong answers (the king none, the three all three).
#pragma once

#include <string_view>
#include <vector>

namespace ql {

constexpr int kKing = 1, kAce = 2, kTwo = 3, kThree = 4;

// The picture of a card number 1..4.
std::string_view card_picture(int card);

// Whether the card needs a second draw, the pick (1..3), to choose which wrong answers go.
constexpr bool card_needs_pick(int card) { return card == kAce || card == kTwo; }

// The answers (1..4) the card takes away when `right` (1..4) is the right answer; `pick` is the
// second draw for the ace and the two and is not read for the others. Each wrong answer (ace) and
// each pair of wrong answers (two) belongs to exactly one pick.
std::vector<int> answers_removed(int card, int pick, int right);

}  // namespace ql

// The helps' rules as plain functions: which wrong answers each card takes away, the audience's
// shares and where they go, and the guests' fixed answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "game/cards.h"
#include "game/guests.h"
#include "game/placards.h"

namespace ql {
namespace {

using Answers = std::vector<int>;

TEST(CardRule, EveryCardWithEveryRightAnswerAndPick) {
  // By right answer (rows) and pick (columns), written out from the game's tables.
  const int ace[4][3] = {{2, 3, 4}, {1, 3, 4}, {2, 1, 4}, {2, 1, 3}};
  const Answers two[4][3] = {
      {{2, 3}, {3, 4}, {2, 4}}, {{1, 4}, {1, 3}, {3, 4}}, {{2, 4}, {1, 4}, {1, 2}}, {{2, 3}, {1, 3}, {1, 2}}};
  for (int right = 1; right <= 4; ++right) {
    Answers others;
    for (int k = 1; k <= 4; ++k)
      if (k != right) others.push_back(k);
    std::set<int> aces;
    std::set<Answers> twos;
    for (int pick = 1; pick <= 3; ++pick) {
      const std::string where = "right " + std::to_string(right) + " pick " + std::to_string(pick);
      EXPECT_EQ(answers_removed(kKing, pick, right), Answers{}) << where;
      EXPECT_EQ(answers_removed(kAce, pick, right), Answers{ace[right - 1][pick - 1]}) << where;
      Answers pair = answers_removed(kTwo, pick, right);
      EXPECT_EQ(pair, two[right - 1][pick - 1]) << where;
      EXPECT_EQ(answers_removed(kThree, pick, right), others) << where;
      aces.insert(answers_removed(kAce, pick, right)[0]);
      std::sort(pair.begin(), pair.end());
      twos.insert(pair);
    }
    // Each wrong answer, and each pair of wrong answers, belongs to exactly one pick; the right
    // answer is never taken.
    EXPECT_EQ(aces, std::set<int>(others.begin(), others.end())) << right;
    EXPECT_EQ(twos.size(), 3u) << right;
    for (const Answers& p : twos) EXPECT_EQ(std::count(p.begin(), p.end(), right), 0) << right;
  }
  // A right answer outside 1..4 takes nothing away, whatever the card.
  for (int card = kKing; card <= kThree; ++card) EXPECT_EQ(answers_removed(card, 1, 0), Answers{}) << card;
  EXPECT_FALSE(card_needs_pick(kKing));
  EXPECT_TRUE(card_needs_pick(kAce));
  EXPECT_TRUE(card_needs_pick(kTwo));
  EXPECT_FALSE(card_needs_pick(kThree));
}

TEST(PlacardRule, SharesAndTheirPlacesForEveryRightAnswer) {
  struct Case {
    int r, p, a, b;
  };
  for (const Case c : {Case{1, 99, 1, 0}, Case{26, 74, 14, 6}, Case{27, 73, 13, 7}, Case{51, 49, 25, 13}}) {
    // Placards of answers 1..4 by right answer: P B B A, A P B B, B A P B, A B B P.
    const std::array<int, 4> expected[4] = {
        {c.p, c.b, c.b, c.a}, {c.a, c.p, c.b, c.b}, {c.b, c.a, c.p, c.b}, {c.a, c.b, c.b, c.p}};
    for (int right = 1; right <= 4; ++right)
      EXPECT_EQ(placard_percentages(c.r, right), expected[right - 1]) << "r " << c.r << " right " << right;
  }
  for (int r = 1; r <= 51; ++r) {
    const PlacardShares s = placard_shares(r);
    EXPECT_GT(s.right, s.a) << r;  // the audience is never wrong
    EXPECT_GE(s.a, s.b) << r;
    EXPECT_TRUE(s.a == r / 2 || s.a == r / 2 + 1) << r;  // half of r, and the point left over
    EXPECT_EQ(s.right + s.a + 2 * s.b, 100) << r;
  }
}

TEST(GuestRule, TheFixedAnswers) {
  const std::array<int, 3> expected[4] = {{1, 3, 1}, {4, 2, 2}, {4, 3, 3}, {1, 4, 4}};
  for (int right = 1; right <= 4; ++right) {
    const std::array<int, 3> answers = guest_answers(right);
    EXPECT_EQ(answers, expected[right - 1]) << right;
    EXPECT_EQ(std::count(answers.begin(), answers.end(), right), 2) << right;  // the majority is right
  }
}

}  // namespace
}  // namespace ql

// The guests help: three guests name an answer each; two always name the right one.
#pragma once

#include <array>

namespace ql {

// The answers (1..4) of the three guests, left to right, when `right` (1..4) is the right answer.
// Nothing is drawn: the same right answer always gives the same three answers.
std::array<int, 3> guest_answers(int right);

}  // namespace ql

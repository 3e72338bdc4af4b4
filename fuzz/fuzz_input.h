// How a fuzz input is read: its first byte names the target, the rest is the target's input.
#pragma once

#include <cstdint>

namespace qlfuzz {

enum class Target : uint8_t { question_file = 0, csv_file = 1, bank_file = 2 };
constexpr int kTargets = 3;

}  // namespace qlfuzz

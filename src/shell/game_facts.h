// Facts of the game that several layers and the tools share, written once here.
#pragma once

#include <cstddef>
#include <string_view>

namespace ql {

// The longest name the scoreboard keeps whole; a longer one is cut to it. The name entry takes
// no more letters, and a party's names are held to it.
inline constexpr std::size_t kNameLetters = 15;

// The two stores, in the stores' folder: the question bank with its asked-marks, and the
// settings, the scoreboard and the statistics.
inline constexpr std::string_view kBankFile = "VESKAR.OCX";
inline constexpr std::string_view kParamFile = "PARAM.OCX";

// The question pack of the game's own questions.
inline constexpr std::string_view kStandardPack = "standard";

}  // namespace ql

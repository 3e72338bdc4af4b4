// One way to tell what went wrong: a line on standard error that starts with the program's name.
// Problems the game can go on with are reported here and skipped.
#pragma once

#include <cstdio>
#include <exception>
#include <string_view>

namespace ql {

inline void report_error(std::string_view message) {
  std::fprintf(stderr, "quizladder: %.*s\n", static_cast<int>(message.size()), message.data());
}

// "quizladder: <what>: <the exception's own message>".
inline void report_error(std::string_view what, const std::exception& e) {
  std::fprintf(stderr, "quizladder: %.*s: %s\n", static_cast<int>(what.size()), what.data(), e.what());
}

}  // namespace ql

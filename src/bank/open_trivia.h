// Questions from an Open Trivia DB file: the JSON its web service answers with,
//   {"response_code": 0, "results": [{"type": "multiple", "difficulty": "easy", "category": ...,
//     "question": ..., "correct_answer": ..., "incorrect_answers": [..., ..., ...]}, ...]}
// with its texts HTML-escaped ("&quot;", "&#039;", "&eacute;").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql {

struct TriviaEntry {
  int entry = 0;                   // 1-based place in "results"
  std::string difficulty;          // "easy", "medium" or "hard"
  std::string question;            // decoded
  std::string correct;             // decoded
  std::vector<std::string> wrong;  // decoded, in the file's order
};

// The "multiple" entries of a file. Every entry left out (a "boolean" one, a missing or empty
// field, an unknown difficulty, not three wrong answers) is appended to `refused` as
// "FILE: entry N: why". Throws std::runtime_error when the text is not such a file at all.
std::vector<TriviaEntry> parse_open_trivia(std::string_view json, const std::string& file,
                                           std::vector<std::string>& refused);

// Replaces the HTML character references of a text by their letters in UTF-8: the named ones
// a trivia text uses (the Latin-1 letters and signs, quotes, dashes) and every numeric one.
// An unknown or broken reference is kept as it stands.
std::string decode_html_entities(std::string_view text);

}  // namespace ql

// Questions brought into a question pack from a file the player has: an Open Trivia DB file
// (JSON), a CSV file with the bank's columns (class,question,a1,a2,a3,a4,right) or a question
// source in the game's own text form.
//
// Classes. A CSV or text file names each question's class. A trivia file gives a difficulty,
// which becomes a class by this rule, keeping the file's order within each difficulty:
//   easy -> A;  medium -> B for the first half of the medium questions (the larger half when
//   their count is odd), C for the rest;  hard -> D.
// A trivia file always gives the right answer first: the import puts it in each place equally
// often (every run of four questions uses the places 1 to 4 once each, in a random order). A CSV
// or text file keeps the places its author chose.
//
// Letters. Texts are UTF-8. Curly quotes, dashes and the ellipsis become their plain forms; any
// other letter outside Latin-1 and Latin Extended-A (U+0020-U+007E, U+00A0-U+017F), which the
// game's fonts cannot draw, refuses its question.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bank/source.h"
#include "platform/random.h"
#include "shell/settings.h"  // pack_name_problem

namespace ql {

enum class ImportFormat { trivia_json, csv, source_text };

// By the file's ending (.json, .csv), else by its first letter ('{' is JSON), else text.
ImportFormat import_format(const std::filesystem::path& file, std::string_view text);

struct PackImport {
  std::vector<SourceQuestion> questions;  // the accepted ones, in the file's order
  std::vector<std::string> refused;       // one "FILE: entry N: why" or "FILE:LINE: why" each
};

// Reads the questions of a file. A question is refused (and the others kept) when its form is
// wrong, a letter cannot be drawn, it has picture answers, QuestionChecker finds a problem, or it
// repeats a question of `existing` or one read before it. Throws std::runtime_error when the
// file is not of its format at all.
PackImport import_questions(std::string_view text, const std::string& file, ImportFormat format,
                            const SourceRules& rules, const std::vector<SourceQuestion>& existing, Random& rng);

// The classes with no question among `questions`, as letters ("C", "AD"); empty when none.
std::string empty_classes(const std::vector<SourceQuestion>& questions);

// The plain forms of typographic punctuation, and the first letter the fonts cannot draw (as
// "'Ж' (U+0416)"), or empty when every letter can be drawn.
std::string plain_punctuation(std::string_view text);
std::string undrawable_letter(std::string_view text);

}  // namespace ql

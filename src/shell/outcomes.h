// How a question ended and how a climb ended: each an enum with one table of what the game
// stores, writes and colours for it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/controls.h"
#include "platform/words.h"

namespace ql {

// How the question on show ended (the shared record's status_mark): right ACERTOU, skipped
// PULOU, wrong ERROU, stopped PAROU in the game's own words. `none` while it goes on, and after a
// right answer on the last rung, where the game ends with the right prize.
enum class QuestionOutcome { none, right, skipped, wrong, stopped };

struct QuestionOutcomeRow {
  QuestionOutcome outcome;
  std::optional<Word> verdict;  // what the question screen writes beside the clock; none: nothing
  Color colour;                 // the verdict's colour
};

inline constexpr std::array<QuestionOutcomeRow, 5> kQuestionOutcomes{{
    {QuestionOutcome::none, std::nullopt, colors::kWhite},
    {QuestionOutcome::right, Word::verdict_right, Color{72, 232, 104}},
    {QuestionOutcome::skipped, std::nullopt, colors::kWhite},
    {QuestionOutcome::wrong, Word::verdict_wrong, colors::kRed},
    {QuestionOutcome::stopped, std::nullopt, colors::kWhite},
}};

constexpr const QuestionOutcomeRow& outcome_row(QuestionOutcome o) {
  return kQuestionOutcomes[static_cast<std::size_t>(o)];
}

// How a climb ended: the top prize, a stop, a wrong answer or the answer clock.
enum class Ending { top, stop, wrong, time };

struct EndingRow {
  Ending ending;
  std::string_view stored;  // the word in STATS_GAMES.ENDING (never change one: players' files hold them)
  Word said;                // on the party table: "ended by ..."
  Word legend;              // under the statistics' chart of recent games
  Color colour;             // a recent game's bar on the statistics' chart, and its legend
};

inline constexpr std::array<EndingRow, 4> kEndings{{
    {Ending::top, "top", Word::ended_top, Word::legend_top, Color{245, 197, 66}},
    {Ending::stop, "stop", Word::ended_stop, Word::legend_stop, Color{31, 174, 60}},
    {Ending::wrong, "wrong", Word::ended_wrong, Word::legend_wrong, Color{211, 32, 42}},
    {Ending::time, "time", Word::ended_time, Word::legend_time, Color{140, 145, 184}},
}};

constexpr const EndingRow& ending_row(Ending e) { return kEndings[static_cast<std::size_t>(e)]; }

// The ending whose stored word this is; nothing for a word no release has stored.
constexpr std::optional<Ending> ending_from_stored(std::string_view word) {
  for (const EndingRow& row : kEndings)
    if (row.stored == word) return row.ending;
  return std::nullopt;
}

static_assert(
    [] {
      for (std::size_t i = 0; i < kQuestionOutcomes.size(); ++i)
        if (static_cast<std::size_t>(kQuestionOutcomes[i].outcome) != i) return false;
      for (std::size_t i = 0; i < kEndings.size(); ++i)
        if (static_cast<std::size_t>(kEndings[i].ending) != i) return false;
      return true;
    }(),
    "the outcome tables list their rows in the order of their enums");

}  // namespace ql

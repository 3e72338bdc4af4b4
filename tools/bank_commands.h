// quizladder-bank's commands: one table, printed by its usage text and its manual page.
#pragma once

#include <array>
#include <string_view>

namespace qltools {

struct BankCommand {
  std::string_view name;
  std::string_view arguments;  // as typed after the name
  std::string_view help;       // '\n' starts a continuation line
};

inline constexpr std::string_view kBankSummary =
    "keeps Quiz Ladder's question files, question banks and question packs";

inline constexpr std::array kBankCommands{
    BankCommand{"validate", "SOURCE", "check a question source (data/questions.txt)"},
    BankCommand{"build", "SOURCE BANK", "check SOURCE and write the bank file BANK (VESKAR.OCX)"},
    BankCommand{"export", "BANK SOURCE", "write the questions of BANK as a question source"},
    BankCommand{"import", "FILE --pack NAME [--data-dir DIR] [--merge] [--voice V]",
                "make the question pack NAME from FILE: an Open Trivia DB file (.json),\n"
                "a CSV file (class,question,a1,a2,a3,a4,right) or a question source;\n"
                "--merge adds to the pack (\"standard\" is the game's own questions),\n"
                "--voice picks the espeak-ng voice the game speaks its questions in\n"
                "(en-us; the command voices lists them)"},
    BankCommand{"append", "CSV SOURCE",
                "append the rows of CSV (class,question,a1,a2,a3,a4,right) to SOURCE,\n"
                "which must still be valid with them"},
    BankCommand{"reset", "BANK", "mark every question of BANK as not asked"},
    BankCommand{"stats", "BANK", "questions of each class, asked and fresh"},
    BankCommand{"stats", "PARAM [NAME]",
                "the players' statistics kept in PARAM (PARAM.OCX): every player's, best\n"
                "first, or NAME's"},
    BankCommand{"make", "SOURCE GAME", "the bank and answer pictures of a game folder"},
    BankCommand{"voices", "", "the voices a pack can be spoken in: the name --voice takes, and the voice's own"},
};

// The question source format, in a few lines.
inline constexpr std::string_view kBankSourceFormat =
    "A source has one question a line: CLASS|question|answer 1|answer 2|answer 3|answer 4|RIGHT,\n"
    "CLASS A-D, RIGHT 1-4, '#' comment lines; a picture answer is @name.";

}  // namespace qltools

// The question bank at play time: the ranges of the four difficulty classes, the drawing of a
// fresh question for the coming ladder level, the reset of the asked-marks, and the start-up
// check of the bank file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/store.h"
#include "shell/module1.h"

namespace ql {

// A fault of the question bank the game cannot play around (a class with no question).
class BankError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::array<char, 4> kClassLetters{'A', 'B', 'C', 'D'};

// The class (0..3 for A..D) a ladder level draws from; nothing for a level outside 1-16.
std::optional<int> class_of_level(int level);

struct NumberRange {
  int64_t first = 0;
  int64_t last = 0;
  bool operator==(const NumberRange&) const = default;
};

// The first and last NUMERO of each class in the order of the table's cursor (rowid order),
// nothing for a class with no row. TIPO counts after trimming blanks.
std::array<std::optional<NumberRange>, 4> scan_ranges(Store& bank);

// The ranges of a bank as scan_ranges reads them, kept until the file may have changed them:
// another store opened in its place (a pack switch, the bank reopened) or a change committed to
// it from another connection. The game's own writes to the bank are only the asked-marks.
class QuestionRanges {
 public:
  const std::array<std::optional<NumberRange>, 4>& of(Store& bank);

 private:
  std::weak_ptr<const void> store_;
  int64_t version_ = 0;
  std::array<std::optional<NumberRange>, 4> ranges_;
};

// Sets type_first/type_last from QUESTOES as a walk of m.rs_questoes from its first row would,
// and leaves the cursor past its end as that walk does; a class with no row keeps the range it
// had. Throws BankError when a number does not fit the game's range fields.
void scan_question_ranges(Module1& m, QuestionRanges& known);
void scan_question_ranges(Module1& m);

// The fresh questions (JA_FOI exactly "N") of each class, kept in memory between draws so a
// draw needs no search of the file. The file stays the authority: every pick is looked up in it,
// and a pick it contradicts (the file changed behind the game's back) is dropped. A class is read
// from the file on its first draw, again when its range changes or its set runs empty, and all
// classes again when the store is another one (the bank reopened).
class FreshQuestions {
 public:
  FreshQuestions();
  ~FreshQuestions();
  FreshQuestions(const FreshQuestions&) = delete;
  FreshQuestions& operator=(const FreshQuestions&) = delete;

  // Draws uniformly among the fresh questions of class cls (0..3 for A..D) whose NUMERO lies in
  // range, and takes it out of the set: the caller marks it asked. When the file has no fresh
  // question left in the range, its marks are reset to "N" (rows in the range only) and the
  // drawing goes on. Throws BankError when the range holds no question at all.
  int64_t draw(Store& bank, Random& random, int cls, NumberRange range);

 private:
  struct ClassSet {
    std::optional<NumberRange> range;  // nothing until read from the file
    std::vector<int64_t> numbers;      // in no order; a pick is swapped with the last and removed
  };
  std::weak_ptr<const void> store_;
  std::array<ClassSet, kClassLetters.size()> classes_;
  SqlStatement check_;  // is a number still fresh in the file; per store
};

// The drawing of a question pack, whatever its size (the game's own questions keep the drawing
// above). Among the classes in the order cls, the next harder, the next easier, then two away
// and three away, the first that has a question not drawn in this game (`drawn`) gives one:
// drawn uniformly among those of them not asked before either (JA_FOI "N"), or, when every one
// was asked in an earlier game, among all of them, whose marks are then reset. Only when every
// question of the pack was drawn in this game is one drawn again: of the same order of classes,
// never the question drawn last (the one just asked or skipped). `ranges` are the classes'
// numbers (type_first, type_last). Throws BankError when there is no question to draw.
int64_t draw_from_pack(Store& bank, Random& random, int cls, const std::array<NumberRange, 4>& ranges,
                       const std::vector<int64_t>& drawn);

// Marks question numero "S" through m.rs_questoes (found with find_first) and copies it into
// the current question of m.
void take_question(Module1& m, int64_t numero);

// Raises level, draws a fresh question of the level's class (from fresh for the game's own
// questions, by draw_from_pack for another pack), marks it "S" through m.rs_questoes, copies it
// into the current question of m and adds it to m.drawn_this_game.
void draw_question(Module1& m, FreshQuestions& fresh, Random& random);

// Marks every question as not asked and sets NIVEL_A_N_PERGUNTAS_FEITAS of the first
// PARAM_PERGUNTAS row to 0, in one transaction.
void reset_bank_marks(Store& bank);

// Reopens question_db on app_path/VESKAR.OCX with rs_questoes and rs_param_perguntas, then
// resets the marks as reset_bank_marks does.
void reset_question_bank(Module1& m);

// The start-up check: the tables and fields the game uses exist and each class A-D has at least
// one question. Throws BankError with a plain message otherwise.
void check_question_bank(Store& bank);

}  // namespace ql

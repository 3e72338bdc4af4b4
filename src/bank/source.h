// The editable source of the question bank (data/questions.txt): one question a line,
//   CLASS|question|answer 1|answer 2|answer 3|answer 4|RIGHT
// with CLASS one of A-D and RIGHT 1-4; '#' starts a comment line; blank lines are ignored.
// A picture answer is written "@name" (a picture of the catalogue); a picture question has
// four picture answers.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/text.h"

namespace ql {

struct SourceQuestion {
  char cls = 'A';  // 'A'..'D'
  std::string text;
  std::array<std::string, 4> answers;  // "@name" for a picture answer
  int right = 1;                       // 1..4
  int line = 0;                        // line in its file; 0 when it comes from elsewhere
  std::string file;                    // the file it was read from, when not the source's own
};

struct QuestionSource {
  std::string file;  // the name problems are reported under
  std::vector<SourceQuestion> questions;
};

// Every problem of a source, one "file:line: message" each.
class SourceError : public std::runtime_error {
 public:
  explicit SourceError(std::vector<std::string> errors);
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::vector<std::string> errors_;
};

// The game's rule for a question in the bank: it is a picture question when its first answer is
// a picture name, and picture names start with "BT".
inline bool stored_as_picture_question(std::string_view first_answer) { return first_answer.starts_with("BT"); }

inline bool is_picture_answer(std::string_view answer) { return !answer.empty() && answer.front() == '@'; }
bool is_picture_question(const SourceQuestion& q);

// What the voice of a question says: its text, ending with a stop so the voice closes it.
std::string spoken_words(std::string_view question_text);

// What a source is checked against beyond its own form.
struct SourceRules {
  std::function<bool(std::string_view)> has_picture;  // the picture catalogue, by name without '@'
  std::string font_file;                              // the bold font of the question screen
};

// The font the question screen draws questions and answers with.
inline constexpr std::string_view kQuestionFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

// Reads the lines of a source; problems of single lines are appended to errors.
QuestionSource parse_source(std::string_view text, const std::string& file, std::vector<std::string>& errors);

class TextFitter;

// The problems of one question on its own: equal answers, pictures, a text too long for its
// box. Each problem is a plain reason, without the question's place.
class QuestionChecker {
 public:
  explicit QuestionChecker(SourceRules rules);
  ~QuestionChecker();
  QuestionChecker(const QuestionChecker&) = delete;
  QuestionChecker& operator=(const QuestionChecker&) = delete;

  std::vector<std::string> problems(const SourceQuestion& q);

 private:
  SourceRules rules_;
  std::unique_ptr<TextFitter> fitter_;  // none when the rules name no font
};

// The form a question's text is compared in for duplicates: ASCII letters folded to lower case.
std::string duplicate_key(std::string_view text);

// A bank numbers its questions 1..n, and the game keeps a question's number in 16 bits.
constexpr std::size_t kMostQuestions = 32767;
// Why `count` questions cannot make one bank; empty when they can.
std::string too_many_questions(std::size_t count);

// Problems of single questions (see QuestionChecker) and of the whole (duplicate questions, a
// class with no question, more questions than a bank holds).
std::vector<std::string> validate_source(const QuestionSource& source, const SourceRules& rules);

// parse_source and validate_source; throws SourceError listing every problem.
QuestionSource check_source_text(std::string_view text, const std::string& file, const SourceRules& rules);
QuestionSource load_source(const std::filesystem::path& file, const SourceRules& rules);

// The text form: classes in the order A-D, each class's questions in their order.
std::string format_source(const QuestionSource& source, std::string_view heading = {});
std::string format_question(const SourceQuestion& q);

// Rows "class,question,a1,a2,a3,a4,right" of a CSV file (RFC 4180 quoting; an optional header
// row starting "class," is skipped). Problems are appended to errors as "file:line: message".
std::vector<SourceQuestion> parse_csv_questions(std::string_view csv, const std::string& file,
                                                std::vector<std::string>& errors);

// How the question screen fits its texts (see text_fit.h): the question in 257 x 81, in up to
// three lines; an answer on one line of 265 x 19.
struct TextBox {
  TextFit fit;
  int width, height;
  constexpr Rect rect() const { return {0, 0, width, height}; }
};
inline constexpr std::array<double, 5> kQuestionSizes{13.5, 12, 10.5, 9, 8.25};
inline constexpr std::array<double, 3> kAnswerSizes{10, 9, 8};
inline constexpr TextBox kQuestionBox{{kQuestionSizes, 4}, 257, 81};
inline constexpr TextBox kAnswerBox{{kAnswerSizes, 2}, 265, 19};

std::string trim(std::string_view s);

}  // namespace ql

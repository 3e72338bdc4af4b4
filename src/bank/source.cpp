#include "bank/source.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/text.h"
#include "platform/text_fit.h"

namespace ql {

namespace {

constexpr std::size_t kFields = 7;

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

std::string place_of(const QuestionSource& source, const SourceQuestion& q) {
  return (q.file.empty() ? source.file : q.file) + ":" + std::to_string(q.line);
}

std::string fold(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

// The lines of a text without their ends ("\n" or "\r\n"); a UTF-8 byte order mark is dropped.
std::vector<std::string_view> lines_of(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Turns the seven fields of one record into a question; false (with errors) when one is wrong.
bool make_question(const std::vector<std::string>& fields, const std::string& at, SourceQuestion& q,
                   std::vector<std::string>& errors) {
  if (fields.size() != kFields) {
    errors.push_back(at + "expected 7 fields (class, question, four answers, right answer), found " +
                     std::to_string(fields.size()));
    return false;
  }
  static constexpr std::array<std::string_view, kFields> kNames{"class",    "question", "answer 1",    "answer 2",
                                                                "answer 3", "answer 4", "right answer"};
  bool ok = true;
  for (std::size_t i = 0; i < kFields; ++i) {
    if (trim(fields[i]).empty()) {
      errors.push_back(at + "missing " + std::string(kNames[i]));
      ok = false;
    }
  }
  if (!ok) return false;
  const std::string cls = trim(fields[0]);
  if (cls.size() != 1 || cls[0] < 'A' || cls[0] > 'D') {
    errors.push_back(at + "class \"" + cls + "\" is not one of A, B, C, D");
    ok = false;
  }
  const std::string right = trim(fields[6]);
  if (right.size() != 1 || right[0] < '1' || right[0] > '4') {
    errors.push_back(at + "right answer \"" + right + "\" is not one of 1, 2, 3, 4");
    ok = false;
  }
  if (!ok) return false;
  q.cls = cls[0];
  q.text = trim(fields[1]);
  for (std::size_t k = 0; k < 4; ++k) q.answers[k] = trim(fields[k + 2]);
  q.right = right[0] - '0';
  return true;
}

std::vector<std::string> split_bars(std::string_view line) {
  std::vector<std::string> fields;
  while (true) {
    const auto bar = line.find('|');
    fields.emplace_back(line.substr(0, bar));
    if (bar == std::string_view::npos) break;
    line.remove_prefix(bar + 1);
  }
  return fields;
}

// Whether the screen can fit the text in its box, at least at the smallest size.
bool fits_box(TextFitter& fitter, const std::string& font, const TextBox& box, const std::string& text) {
  return fitter.fits(font, box.fit, text, box.rect());
}

}  // namespace

SourceError::SourceError(std::vector<std::string> errors)
    : std::runtime_error([&] {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
      }()),
      errors_(std::move(errors)) {}

std::string spoken_words(std::string_view question_text) {
  std::string text(trim_blanks(question_text));
  if (!text.empty() && text.back() != '.' && text.back() != '?' && text.back() != '!') text += '.';
  return text;
}

bool is_picture_question(const SourceQuestion& q) {
  for (const auto& a : q.answers) {
    if (is_picture_answer(a)) return true;
  }
  return false;
}

std::string trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

QuestionSource parse_source(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
  QuestionSource source{file, {}};
  int number = 0;
  for (const auto raw : lines_of(text)) {
    ++number;
    const std::string line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    SourceQuestion q;
    q.line = number;
    if (make_question(split_bars(line), where(file, number), q, errors)) source.questions.push_back(std::move(q));
  }
  return source;
}

QuestionChecker::QuestionChecker(SourceRules rules) : rules_(std::move(rules)) {
  if (!rules_.font_file.empty()) fitter_ = std::make_unique<TextFitter>();
}

QuestionChecker::~QuestionChecker() = default;

std::vector<std::string> QuestionChecker::problems(const SourceQuestion& q) {
  std::vector<std::string> out;
  if (q.right < 1 || q.right > 4) out.push_back("right answer " + std::to_string(q.right) + " is not 1 to 4");

  std::set<std::string> answers;
  for (std::size_t k = 0; k < 4; ++k) {
    if (!answers.insert(fold(q.answers[k])).second)
      out.push_back("answer " + std::to_string(k + 1) + " \"" + q.answers[k] + "\" is given twice");
  }

  if (is_picture_question(q)) {
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string& a = q.answers[k];
      if (!is_picture_answer(a)) {
        out.push_back("mixed text and picture answers: answer " + std::to_string(k + 1) +
                      " is text in a picture question");
      } else if (!rules_.has_picture || !rules_.has_picture(std::string_view(a).substr(1))) {
        out.push_back("picture \"" + a.substr(1) + "\" of answer " + std::to_string(k + 1) +
                      " is not in the picture catalogue");
      }
    }
  } else if (stored_as_picture_question(q.answers[0])) {
    out.push_back("answer 1 begins with \"BT\", which the game takes for a picture name");
  }

  if (fitter_) {
    if (!fits_box(*fitter_, rules_.font_file, kQuestionBox, q.text))
      out.push_back("the question is too long for its box (257 x 81)");
    if (!is_picture_question(q)) {
      for (std::size_t k = 0; k < 4; ++k) {
        if (!fits_box(*fitter_, rules_.font_file, kAnswerBox, q.answers[k]))
          out.push_back("answer " + std::to_string(k + 1) + " is too long for its box (265 x 19)");
      }
    }
  }
  return out;
}

std::string duplicate_key(std::string_view text) { return fold(text); }

std::string too_many_questions(std::size_t count) {
  if (count <= kMostQuestions) return {};
  return std::to_string(count) + " questions: a bank holds at most " + std::to_string(kMostQuestions);
}

std::vector<std::string> validate_source(const QuestionSource& source, const SourceRules& rules) {
  std::vector<std::string> errors;
  QuestionChecker checker(rules);
  std::map<std::string, std::string> seen;  // folded question text -> where it first stands
  std::array<int, 4> per_class{};
  for (const auto& q : source.questions) {
    const std::string at = place_of(source, q) + ": ";
    if (q.cls >= 'A' && q.cls <= 'D') ++per_class[static_cast<std::size_t>(q.cls - 'A')];
    const auto [it, fresh] = seen.emplace(fold(q.text), place_of(source, q));
    if (!fresh) errors.push_back(at + "the same question as at " + it->second);
    for (const auto& problem : checker.problems(q)) errors.push_back(at + problem);
  }
  for (std::size_t c = 0; c < per_class.size(); ++c) {
    if (per_class[c] == 0)
      errors.push_back(source.file + ": class " + std::string(1, static_cast<char>('A' + c)) + " has no question");
  }
  if (const std::string why = too_many_questions(source.questions.size()); !why.empty())
    errors.push_back(source.file + ": " + why);
  return errors;
}

QuestionSource check_source_text(std::string_view text, const std::string& file, const SourceRules& rules) {
  std::vector<std::string> errors;
  QuestionSource source = parse_source(text, file, errors);
  const auto more = validate_source(source, rules);
  errors.insert(errors.end(), more.begin(), more.end());
  if (!errors.empty()) throw SourceError(std::move(errors));
  return source;
}

QuestionSource load_source(const std::filesystem::path& file, const SourceRules& rules) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError({file.string() + ": cannot be read"});
  std::ostringstream text;
  text << in.rdbuf();
  return check_source_text(text.str(), file.string(), rules);
}

std::string format_question(const SourceQuestion& q) {
  std::string line(1, q.cls);
  line += '|' + q.text;
  for (const auto& a : q.answers) line += '|' + a;
  line += '|' + std::to_string(q.right);
  return line;
}

std::string format_source(const QuestionSource& source, std::string_view heading) {
  std::string out;
  if (!heading.empty()) out += "# " + std::string(heading) + "\n";
  out += "# CLASS|question|answer 1|answer 2|answer 3|answer 4|RIGHT  (a picture answer is @name)\n";
  for (const char cls : {'A', 'B', 'C', 'D'}) {
    out += "\n# Class " + std::string(1, cls) + "\n";
    for (const auto& q : source.questions) {
      if (q.cls == cls) out += format_question(q) + "\n";
    }
  }
  return out;
}

std::vector<SourceQuestion> parse_csv_questions(std::string_view csv, const std::string& file,
                                                std::vector<std::string>& errors) {
  if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
  std::vector<SourceQuestion> out;
  std::size_t i = 0;
  int line = 1;
  while (i < csv.size()) {
    const int record_line = line;
    std::vector<std::string> fields(1);
    bool quoted_field = false;
    bool broken = false;
    // One record: fields up to an unquoted line end.
    while (i < csv.size()) {
      const char c = csv[i];
      if (c == '"' && fields.back().empty() && !quoted_field) {
        quoted_field = true;
        ++i;
        while (true) {
          if (i >= csv.size()) {
            errors.push_back(where(file, record_line) + "a quoted field is not closed");
            broken = true;
            break;
          }
          if (csv[i] == '"') {
            if (i + 1 < csv.size() && csv[i + 1] == '"') {
              fields.back() += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (csv[i] == '\n') ++line;
          fields.back() += csv[i++];
        }
        if (broken) break;
        continue;
      }
      if (c == ',') {
        fields.emplace_back();
        quoted_field = false;
        ++i;
      } else if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
        ++i;
        ++line;
        break;
      } else if (quoted_field) {
        errors.push_back(where(file, record_line) + "text after a closing quote");
        broken = true;
        while (i < csv.size() && csv[i] != '\n') ++i;
      } else {
        fields.back() += c;
        ++i;
      }
    }
    if (broken) continue;
    if (fields.size() == 1 && trim(fields[0]).empty()) continue;                        // a blank line
    if (out.empty() && record_line == 1 && fold(trim(fields[0])) == "class") continue;  // the header
    bool unfit = false;
    for (const auto& f : fields) {
      if (f.find('|') != std::string::npos || f.find('\n') != std::string::npos || f.find('\r') != std::string::npos) {
        errors.push_back(where(file, record_line) + "a field holds '|' or a line break, which the source cannot hold");
        unfit = true;
        break;
      }
    }
    SourceQuestion q;
    q.line = record_line;
    q.file = file;
    if (!unfit && make_question(fields, where(file, record_line), q, errors)) out.push_back(std::move(q));
  }
  return out;
}

}  // namespace ql

#include "bank/pack_import.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "bank/open_trivia.h"
#include "bank/utf8.h"

namespace ql {

namespace {

// A question read from the file, with where it stands there.
struct Candidate {
  SourceQuestion q;
  std::string place;
  std::string difficulty;  // trivia files only
};

std::string lower(std::string s) {
  for (char& c : s) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

std::vector<Candidate> trivia_candidates(std::string_view text, const std::string& file,
                                         std::vector<std::string>& refused) {
  std::vector<Candidate> out;
  for (auto& e : parse_open_trivia(text, file, refused)) {
    Candidate c;
    c.q.text = std::move(e.question);
    c.q.answers = {std::move(e.correct), std::move(e.wrong[0]), std::move(e.wrong[1]), std::move(e.wrong[2])};
    c.q.right = 1;
    c.q.line = e.entry;
    c.place = file + ": entry " + std::to_string(e.entry);
    c.difficulty = std::move(e.difficulty);
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<Candidate> written_candidates(std::string_view text, const std::string& file, ImportFormat format,
                                          std::vector<std::string>& refused) {
  std::vector<SourceQuestion> rows = format == ImportFormat::csv ? parse_csv_questions(text, file, refused)
                                                                 : parse_source(text, file, refused).questions;
  std::vector<Candidate> out;
  for (auto& q : rows) {
    Candidate c;
    c.place = file + ":" + std::to_string(q.line);
    c.q = std::move(q);
    out.push_back(std::move(c));
  }
  return out;
}

// Classes of the accepted trivia questions by the rule in the header.
void classes_by_difficulty(std::vector<Candidate>& accepted) {
  const auto medium =
      std::count_if(accepted.begin(), accepted.end(), [](const Candidate& c) { return c.difficulty == "medium"; });
  const auto first_half = (medium + 1) / 2;
  long seen = 0;
  for (auto& c : accepted) {
    if (c.difficulty == "easy")
      c.q.cls = 'A';
    else if (c.difficulty == "hard")
      c.q.cls = 'D';
    else
      c.q.cls = seen++ < first_half ? 'B' : 'C';
  }
}

// Moves each right answer (now first) to its place: every run of four questions takes the
// places 1 to 4 in a random order.
void shuffle_right_places(std::vector<Candidate>& accepted, Random& rng) {
  std::array<int, 4> places{1, 2, 3, 4};
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    if (i % 4 == 0) {
      for (std::size_t k = 3; k > 0; --k)
        std::swap(places[k], places[static_cast<std::size_t>(rng.between(0, static_cast<int64_t>(k)))]);
    }
    auto& q = accepted[i].q;
    const int place = places[i % 4];
    std::swap(q.answers[0], q.answers[static_cast<std::size_t>(place - 1)]);
    q.right = place;
  }
}

}  // namespace

std::string plain_punctuation(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t from = i;
    const char32_t c = next_utf8(text, i);
    switch (c) {
      case 0x2018:
      case 0x2019:
      case 0x201A:
      case 0x2032:
        out += '\'';
        break;
      case 0x201C:
      case 0x201D:
      case 0x201E:
      case 0x2033:
        out += '"';
        break;
      case 0x2013:
      case 0x2014:
        out += '-';
        break;
      case 0x2026:
        out += "...";
        break;
      default:
        out.append(text.substr(from, i - from));
    }
  }
  return out;
}

std::string undrawable_letter(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t from = i;
    const char32_t c = next_utf8(text, i);
    if (c == kBadUtf8) return "a byte that is not UTF-8";
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x17F)) continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return c < 0x20 || c == 0x7F ? std::string("a control character (") + code + ")"
                                 : "'" + std::string(text.substr(from, i - from)) + "' (" + code + ")";
  }
  return {};
}

ImportFormat import_format(const std::filesystem::path& file, std::string_view text) {
  const std::string ending = lower(file.extension().string());
  if (ending == ".json") return ImportFormat::trivia_json;
  if (ending == ".csv") return ImportFormat::csv;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && text[first] == '{') return ImportFormat::trivia_json;
  return ImportFormat::source_text;
}

PackImport import_questions(std::string_view text, const std::string& file, ImportFormat format,
                            const SourceRules& rules, const std::vector<SourceQuestion>& existing, Random& rng) {
  PackImport result;
  std::vector<Candidate> read = format == ImportFormat::trivia_json
                                    ? trivia_candidates(text, file, result.refused)
                                    : written_candidates(text, file, format, result.refused);
  std::map<std::string, std::string> seen;  // duplicate key -> where it stands
  for (const auto& q : existing) seen.emplace(duplicate_key(q.text), "in the pack already");
  QuestionChecker checker(rules);
  std::vector<Candidate> accepted;
  for (auto& c : read) {
    const auto refuse = [&](const std::string& why) { result.refused.push_back(c.place + ": " + why); };
    c.q.text = plain_punctuation(c.q.text);
    for (auto& a : c.q.answers) a = plain_punctuation(a);
    std::string bad;
    for (const auto* t : {&c.q.text, &c.q.answers[0], &c.q.answers[1], &c.q.answers[2], &c.q.answers[3]}) {
      if (bad.empty()) bad = undrawable_letter(*t);
    }
    if (!bad.empty()) {
      refuse(bad + " cannot be drawn by the game's fonts");
      continue;
    }
    if (is_picture_question(c.q)) {
      refuse("picture answers are not imported into a pack");
      continue;
    }
    const auto problems = checker.problems(c.q);
    if (!problems.empty()) {
      for (const auto& p : problems) refuse(p);
      continue;
    }
    const auto [it, fresh] = seen.emplace(duplicate_key(c.q.text), c.place);
    if (!fresh) {
      refuse(it->second == "in the pack already" ? "the same question is in the pack already"
                                                 : "the same question as at " + it->second);
      continue;
    }
    accepted.push_back(std::move(c));
  }
  if (format == ImportFormat::trivia_json) {
    classes_by_difficulty(accepted);
    shuffle_right_places(accepted, rng);
  }
  for (auto& c : accepted) result.questions.push_back(std::move(c.q));
  return result;
}

std::string empty_classes(const std::vector<SourceQuestion>& questions) {
  std::string empty;
  for (const char cls : {'A', 'B', 'C', 'D'}) {
    if (std::none_of(questions.begin(), questions.end(), [&](const SourceQuestion& q) { return q.cls == cls; }))
      empty += cls;
  }
  return empty;
}

}  // namespace ql

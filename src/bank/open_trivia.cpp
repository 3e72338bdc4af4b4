#include "bank/open_trivia.h"

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "bank/utf8.h"

namespace ql {

namespace {

// The named references of HTML that trivia texts use.
const std::map<std::string, char32_t, std::less<>>& named_references() {
  static const auto table = [] {
    std::map<std::string, char32_t, std::less<>> t{
        {"quot", 0x22},    {"amp", 0x26},     {"apos", 0x27},    {"lt", 0x3C},       {"gt", 0x3E},
        {"OElig", 0x152},  {"oelig", 0x153},  {"Scaron", 0x160}, {"scaron", 0x161},  {"Yuml", 0x178},
        {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},  {"sbquo", 0x201A},
        {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"hellip", 0x2026}, {"prime", 0x2032},
        {"Prime", 0x2033}, {"euro", 0x20AC},  {"trade", 0x2122}, {"pi", 0x3C0},
    };
    // U+00A0 to U+00FF in order.
    static constexpr std::array<const char*, 96> kLatin1{
        "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
        "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
        "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
        "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
        "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
        "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
        "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
        "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
        "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
    for (std::size_t k = 0; k < kLatin1.size(); ++k) t.emplace(kLatin1[k], static_cast<char32_t>(0xA0 + k));
    return t;
  }();
  return table;
}

// The letter of one reference body ("eacute", "#233", "#xE9"); 0 when it is none.
char32_t reference_letter(std::string_view body) {
  if (body.size() > 1 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 7) return 0;
    uint32_t code = 0;
    for (const char d : digits) {
      int v = -1;
      if (d >= '0' && d <= '9')
        v = d - '0';
      else if (hex && d >= 'a' && d <= 'f')
        v = d - 'a' + 10;
      else if (hex && d >= 'A' && d <= 'F')
        v = d - 'A' + 10;
      if (v < 0) return 0;
      code = code * (hex ? 16 : 10) + static_cast<uint32_t>(v);
    }
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code;
  }
  const auto& names = named_references();
  const auto it = names.find(body);
  return it == names.end() ? 0 : it->second;
}

using Json = nlohmann::json;

// A member's text; empty when the member is missing or no string.
std::string text_of(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string decode_html_entities(std::string_view text) {
  constexpr std::size_t kLongestBody = 10;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      const auto semi = text.find(';', i + 1);
      if (semi != std::string_view::npos && semi - i - 1 <= kLongestBody) {
        if (const char32_t letter = reference_letter(text.substr(i + 1, semi - i - 1))) {
          append_utf8(out, letter);
          i = semi + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

std::vector<TriviaEntry> parse_open_trivia(std::string_view json, const std::string& file,
                                           std::vector<std::string>& refused) {
  if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);
  Json doc;
  try {
    doc = Json::parse(json);
  } catch (const Json::parse_error& e) {
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
  const auto results = doc.is_object() ? doc.find("results") : doc.end();
  if (!doc.is_object() || results == doc.end() || !results->is_array())
    throw std::runtime_error("not an Open Trivia DB file: no \"results\" list");
  if (const auto code = doc.find("response_code"); code != doc.end() && code->is_number() && *code != 0)
    throw std::runtime_error("the trivia service answered with response_code " + code->dump() +
                             " (0 means questions were sent)");

  std::vector<TriviaEntry> out;
  int n = 0;
  for (const Json& item : *results) {
    ++n;
    const std::string at = file + ": entry " + std::to_string(n) + ": ";
    if (!item.is_object()) {
      refused.push_back(at + "no \"type\"");
      continue;
    }
    const std::string type = text_of(item, "type");
    TriviaEntry e;
    e.entry = n;
    e.question = decode_html_entities(text_of(item, "question"));
    if (type == "boolean") {
      refused.push_back(at + "a true/false question, which the game cannot ask: \"" + e.question + "\"");
      continue;
    }
    if (type != "multiple") {
      refused.push_back(at + (type.empty() ? std::string("no \"type\"") : "an unknown type \"" + type + "\""));
      continue;
    }
    e.difficulty = text_of(item, "difficulty");
    e.correct = decode_html_entities(text_of(item, "correct_answer"));
    if (const auto wrong = item.find("incorrect_answers"); wrong != item.end() && wrong->is_array()) {
      for (const Json& w : *wrong) e.wrong.push_back(decode_html_entities(w.is_string() ? w.get<std::string>() : ""));
    }
    std::string why;
    if (e.question.empty())
      why = "no \"question\"";
    else if (e.correct.empty())
      why = "no \"correct_answer\"";
    else if (e.wrong.size() != 3)
      why = "\"incorrect_answers\" should hold 3 answers, it holds " + std::to_string(e.wrong.size());
    else if (e.difficulty != "easy" && e.difficulty != "medium" && e.difficulty != "hard")
      why = e.difficulty.empty() ? "no \"difficulty\"" : "an unknown difficulty \"" + e.difficulty + "\"";
    for (const auto& w : e.wrong) {
      if (why.empty() && w.empty()) why = "an empty wrong answer";
    }
    if (!why.empty()) {
      refused.push_back(at + why);
      continue;
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace ql

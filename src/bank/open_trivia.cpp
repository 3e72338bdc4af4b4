#include "bank/open_trivia.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>

#include "bank/utf8.h"

namespace ql {

namespace {

// A JSON value, as much of it as a trivia file needs.
struct Json {
  enum class Kind { null, boolean, number, string, array, object } kind = Kind::null;
  std::string text;                                   // a string's text, a number as written
  std::vector<Json> items;                            // an array's items
  std::vector<std::pair<std::string, Json>> members;  // an object's members in order

  const Json* member(std::string_view name) const {
    for (const auto& [key, value] : members) {
      if (key == name) return &value;
    }
    return nullptr;
  }
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : s_(text) {}

  Json document() {
    Json v = value(0);
    blanks();
    if (i_ != s_.size()) fail("text after the end");
    return v;
  }

 private:
  static constexpr int kDeepest = 64;

  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error("not valid JSON at byte " + std::to_string(i_ + 1) + ": " + why);
  }
  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool take(char c) {
    blanks();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  void expect(char c) {
    if (!take(c)) fail(std::string("'") + c + "' expected");
  }
  bool word(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

  Json value(int depth) {
    if (depth > kDeepest) fail("nested too deep");
    blanks();
    if (i_ >= s_.size()) fail("a value expected");
    Json v;
    const char c = s_[i_];
    if (c == '{') {
      ++i_;
      v.kind = Json::Kind::object;
      if (take('}')) return v;
      do {
        blanks();
        if (i_ >= s_.size() || s_[i_] != '"') fail("a member name expected");
        std::string key = string();
        expect(':');
        v.members.emplace_back(std::move(key), value(depth + 1));
      } while (take(','));
      expect('}');
    } else if (c == '[') {
      ++i_;
      v.kind = Json::Kind::array;
      if (take(']')) return v;
      do v.items.push_back(value(depth + 1));
      while (take(','));
      expect(']');
    } else if (c == '"') {
      v.kind = Json::Kind::string;
      v.text = string();
    } else if (word("true") || word("false")) {
      v.kind = Json::Kind::boolean;
    } else if (word("null")) {
      v.kind = Json::Kind::null;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      v.kind = Json::Kind::number;
      const std::size_t from = i_;
      while (i_ < s_.size() && std::string_view("+-.eE0123456789").find(s_[i_]) != std::string_view::npos) ++i_;
      v.text = std::string(s_.substr(from, i_ - from));
    } else {
      fail("a value expected");
    }
    return v;
  }

  unsigned hex4() {
    if (i_ + 4 > s_.size()) fail("a broken \\u escape");
    unsigned code = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = s_[i_++];
      code <<= 4;
      if (h >= '0' && h <= '9') code |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f') code |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') code |= static_cast<unsigned>(h - 'A' + 10);
      else fail("a broken \\u escape");
    }
    return code;
  }

  std::string string() {
    ++i_;  // the opening quote
    std::string out;
    while (true) {
      if (i_ >= s_.size()) fail("a string is not closed");
      const char c = s_[i_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) fail("a control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) fail("a string is not closed");
      const char e = s_[i_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          char32_t code = hex4();
          if (code >= 0xD800 && code <= 0xDBFF && s_.substr(i_, 2) == "\\u") {
            i_ += 2;
            const char32_t low = hex4();
            code = (low >= 0xDC00 && low <= 0xDFFF) ? 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00) : 0xFFFD;
          } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
          }
          append_utf8(out, code);
          break;
        }
        default: fail(std::string("an unknown escape \\") + e);
      }
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// The named references of HTML that trivia texts use.
const std::map<std::string, char32_t, std::less<>>& named_references() {
  static const auto table = [] {
    std::map<std::string, char32_t, std::less<>> t{
        {"quot", 0x22},    {"amp", 0x26},     {"apos", 0x27},    {"lt", 0x3C},      {"gt", 0x3E},
        {"OElig", 0x152},  {"oelig", 0x153},  {"Scaron", 0x160}, {"scaron", 0x161}, {"Yuml", 0x178},
        {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A},
        {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"hellip", 0x2026}, {"prime", 0x2032},
        {"Prime", 0x2033}, {"euro", 0x20AC},  {"trade", 0x2122}, {"pi", 0x3C0},
    };
    // U+00A0 to U+00FF in order.
    static constexpr std::array<const char*, 96> kLatin1{
        "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
        "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
        "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
        "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
        "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
        "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
        "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
        "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
        "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
        "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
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
      if (d >= '0' && d <= '9') v = d - '0';
      else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
      else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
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

std::string text_of(const Json* v) { return v && v->kind == Json::Kind::string ? v->text : std::string(); }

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
  const Json doc = JsonReader(json).document();
  const Json* code = doc.member("response_code");
  const Json* results = doc.member("results");
  if (doc.kind != Json::Kind::object || !results || results->kind != Json::Kind::array)
    throw std::runtime_error("not an Open Trivia DB file: no \"results\" list");
  if (code && code->kind == Json::Kind::number && code->text != "0")
    throw std::runtime_error("the trivia service answered with response_code " + code->text +
                             " (0 means questions were sent)");

  std::vector<TriviaEntry> out;
  int n = 0;
  for (const Json& item : results->items) {
    ++n;
    const std::string at = file + ": entry " + std::to_string(n) + ": ";
    const std::string type = text_of(item.member("type"));
    TriviaEntry e;
    e.entry = n;
    e.question = decode_html_entities(text_of(item.member("question")));
    if (type == "boolean") {
      refused.push_back(at + "a true/false question, which the game cannot ask: \"" + e.question + "\"");
      continue;
    }
    if (type != "multiple") {
      refused.push_back(at + (type.empty() ? std::string("no \"type\"") : "an unknown type \"" + type + "\""));
      continue;
    }
    e.difficulty = text_of(item.member("difficulty"));
    e.correct = decode_html_entities(text_of(item.member("correct_answer")));
    const Json* wrong = item.member("incorrect_answers");
    if (wrong && wrong->kind == Json::Kind::array) {
      for (const Json& w : wrong->items) e.wrong.push_back(decode_html_entities(text_of(&w)));
    }
    std::string why;
    if (e.question.empty()) why = "no \"question\"";
    else if (e.correct.empty()) why = "no \"correct_answer\"";
    else if (e.wrong.size() != 3) why = "\"incorrect_answers\" should hold 3 answers, it holds " + std::to_string(e.wrong.size());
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

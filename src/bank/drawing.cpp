#include "bank/drawing.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>
#include <vector>

#include "bank/bank_file.h"
#include "bank/packs.h"
#include "platform/report.h"
#include "platform/text.h"
#include "shell/store_notice.h"

namespace ql {

namespace {

// A NUMERO as a whole number, whatever the column's affinity made of it.
int64_t whole_number(const SqlStatement& row, int column) {
  const Value v = row.column(column);
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) {
    if (std::trunc(*d) == *d && std::abs(*d) < 9e15) return static_cast<int64_t>(*d);
  } else if (const auto* text = std::get_if<std::string>(&v)) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (ec == std::errc() && end == text->data() + text->size()) return n;
  }
  throw BankError("a question of the bank has a NUMERO that is not a whole number");
}

std::string text_of(const Cursor& rs, std::string_view field) {
  const Value v = rs.get(field);
  if (std::holds_alternative<std::monostate>(v)) return {};
  return value_text(v);
}

// The fresh NUMEROs of the range as the file has them now, each once.
std::vector<int64_t> read_fresh(Store& bank, NumberRange range) {
  SqlStatement rows(bank.handle(),
                    "SELECT NUMERO FROM QUESTOES WHERE JA_FOI = 'N' AND NUMERO BETWEEN ? AND ? ORDER BY NUMERO");
  rows.bind(1, range.first).bind(2, range.last);
  std::vector<int64_t> numbers;
  while (rows.step()) {
    const int64_t n = whole_number(rows, 0);
    if (numbers.empty() || numbers.back() != n) numbers.push_back(n);
  }
  return numbers;
}

// Takes numbers out of the set at random until the file confirms one as fresh; nothing when
// the set runs empty first.
std::optional<int64_t> pick_confirmed(SqlStatement& check, Random& random, std::vector<int64_t>& numbers) {
  while (!numbers.empty()) {
    const auto i = static_cast<std::size_t>(random.between(0, static_cast<int64_t>(numbers.size()) - 1));
    const int64_t n = numbers[i];
    numbers[i] = numbers.back();
    numbers.pop_back();
    check.bind(1, n);
    const bool fresh = check.step();
    check.reset();
    if (fresh) return n;
  }
  return std::nullopt;
}

template <class T>
T checked_range_field(int64_t n) {
  if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
    throw BankError("question number " + std::to_string(n) + " is beyond the numbers the game can hold");
  return static_cast<T>(n);
}

}  // namespace

std::optional<int> class_of_level(int level) {
  if (level >= 1 && level <= 5) return 0;
  if (level >= 6 && level <= 10) return 1;
  if (level >= 11 && level <= 15) return 2;
  if (level == 16) return 3;
  return std::nullopt;
}

std::array<std::optional<NumberRange>, 4> scan_ranges(Store& bank) {
  std::array<std::optional<NumberRange>, 4> ranges;
  // One pass in SQL: walking a million rows through the cursor, one read per row, takes far
  // longer and gives the same ranges.
  SqlStatement rows(bank.handle(), "SELECT TIPO, NUMERO FROM QUESTOES ORDER BY rowid");
  while (rows.step()) {
    const Value tipo = rows.column(0);
    if (!std::holds_alternative<std::string>(tipo)) continue;
    const std::string_view letter = trim_blanks(std::get<std::string>(tipo));
    if (letter.size() != 1) continue;
    for (std::size_t c = 0; c < kClassLetters.size(); ++c) {
      if (letter[0] != kClassLetters[c]) continue;
      const int64_t numero = whole_number(rows, 1);
      if (!ranges[c]) ranges[c] = NumberRange{numero, numero};
      ranges[c]->last = numero;
    }
  }
  return ranges;
}

const std::array<std::optional<NumberRange>, 4>& QuestionRanges::of(Store& bank) {
  const auto store = bank.identity();
  const int64_t version = bank.outside_version();
  if (store_.owner_before(store) || store.owner_before(store_) || version != version_) {
    ranges_ = scan_ranges(bank);
    store_ = store;
    version_ = version;
  }
  return ranges_;
}

void scan_question_ranges(Module1& m) {
  QuestionRanges once;
  scan_question_ranges(m, once);
}

void scan_question_ranges(Module1& m, QuestionRanges& known) {
  const auto& ranges = known.of(*m.question_db);
  Cursor& rs = *m.rs_questoes;
  if (!rs.eof()) {
    rs.move_last();
    rs.move_next();
  }
  using Field = decltype(m.type_first)::value_type;
  for (std::size_t c = 0; c < ranges.size(); ++c) {
    if (!ranges[c]) continue;
    m.type_first[c] = checked_range_field<Field>(ranges[c]->first);
    m.type_last[c] = checked_range_field<Field>(ranges[c]->last);
  }
}

FreshQuestions::FreshQuestions() = default;
FreshQuestions::~FreshQuestions() = default;

int64_t FreshQuestions::draw(Store& bank, Random& random, int cls, NumberRange range) {
  const auto store = bank.identity();
  if (!check_ || store_.owner_before(store) || store.owner_before(store_)) {
    classes_ = {};
    store_ = store;
    // Written as a range so that SQLite answers from the (JA_FOI, NUMERO) index alone, twice as
    // fast as through the NUMERO index and the row.
    check_ = SqlStatement(bank.handle(), "SELECT 1 FROM QUESTOES WHERE JA_FOI = 'N' AND NUMERO BETWEEN ?1 AND ?1");
  }
  ClassSet& set = classes_.at(static_cast<std::size_t>(cls));
  if (set.range != range) {
    set.range = range;
    set.numbers = read_fresh(bank, range);
  }
  if (const auto n = pick_confirmed(check_, random, set.numbers)) return *n;
  // The set ran empty: the file may have fresh questions the set does not know of.
  set.numbers = read_fresh(bank, range);
  if (const auto n = pick_confirmed(check_, random, set.numbers)) return *n;
  // The class is used up: its questions may be asked again.
  SqlStatement reset(bank.handle(), "UPDATE QUESTOES SET JA_FOI = 'N' WHERE NUMERO BETWEEN ? AND ?");
  reset.bind(1, range.first).bind(2, range.last);
  reset.run();
  set.numbers = read_fresh(bank, range);
  if (const auto n = pick_confirmed(check_, random, set.numbers)) return *n;
  const char letter = kClassLetters.at(static_cast<std::size_t>(cls));
  throw BankError("The question bank " + bank.path().string() + " has no questions of class " + std::string(1, letter) +
                  " (numbers " + std::to_string(range.first) + " to " + std::to_string(range.last) + ")");
}

namespace {

// The classes in the order a pack's drawing looks at them: cls, then nearer before farther, the
// harder before the easier.
std::vector<int> classes_from(int cls) {
  std::vector<int> order{cls};
  for (int away = 1; away < static_cast<int>(kClassLetters.size()); ++away)
    for (const int k : {cls + away, cls - away})
      if (k >= 0 && k < static_cast<int>(kClassLetters.size())) order.push_back(k);
  return order;
}

// The numbers of a class's questions with their marks, each once.
std::vector<std::pair<int64_t, bool>> class_rows(Store& bank, NumberRange range) {
  SqlStatement rows(bank.handle(),
                    "SELECT NUMERO, MAX(JA_FOI = 'N') FROM QUESTOES WHERE NUMERO BETWEEN ? AND ? GROUP BY NUMERO");
  rows.bind(1, range.first).bind(2, range.last);
  std::vector<std::pair<int64_t, bool>> out;
  while (rows.step()) out.emplace_back(whole_number(rows, 0), whole_number(rows, 1) != 0);
  return out;
}

int64_t any_of(Random& random, const std::vector<int64_t>& numbers) {
  return numbers[static_cast<std::size_t>(random.between(0, static_cast<int64_t>(numbers.size()) - 1))];
}

}  // namespace

int64_t draw_from_pack(Store& bank, Random& random, int cls, const std::array<NumberRange, 4>& ranges,
                       const std::vector<int64_t>& drawn) {
  const std::set<int64_t> in_game(drawn.begin(), drawn.end());
  const std::vector<int> order = classes_from(cls);
  for (const int k : order) {
    const NumberRange range = ranges.at(static_cast<std::size_t>(k));
    std::vector<int64_t> fresh, asked_before;
    for (const auto& [numero, not_asked] : class_rows(bank, range)) {
      if (in_game.contains(numero)) continue;
      (not_asked ? fresh : asked_before).push_back(numero);
    }
    if (!fresh.empty()) return any_of(random, fresh);
    if (asked_before.empty()) continue;
    // Every question of the class left for this game was asked in an earlier one: they may be
    // asked again, those of this game stay asked.
    SqlStatement reset(bank.handle(), "UPDATE QUESTOES SET JA_FOI = 'N' WHERE NUMERO = ?");
    for (const int64_t numero : asked_before) {
      reset.bind(1, numero);
      reset.run();
    }
    return any_of(random, asked_before);
  }
  // A pack smaller than a game: a question comes again from the nearest class that has one not
  // asked in the last two draws, the one asked longest ago, so that two questions never take
  // turns; in a pack too small even for that, the one asked longest ago but never the last.
  const auto ago = [&](int64_t n) { return std::find(drawn.rbegin(), drawn.rend(), n) - drawn.rbegin(); };
  const auto longest_ago = [&](const std::vector<int64_t>& numbers) {
    return *std::max_element(numbers.begin(), numbers.end(), [&](int64_t a, int64_t b) { return ago(a) < ago(b); });
  };
  std::vector<int64_t> all;
  for (const int k : order) {
    std::vector<int64_t> again;
    for (const auto& row : class_rows(bank, ranges.at(static_cast<std::size_t>(k)))) again.push_back(row.first);
    if (!again.empty() && ago(longest_ago(again)) >= 2) return longest_ago(again);
    all.insert(all.end(), again.begin(), again.end());
  }
  std::erase_if(all, [&](int64_t n) { return !drawn.empty() && n == drawn.back(); });
  if (!all.empty()) return longest_ago(all);
  throw BankError("the question pack " + bank.path().string() + " has no question to draw");
}

namespace {

// The question's row, as the game's cursor finds it.
Cursor& find_question(Module1& m, int64_t numero) {
  Cursor& rs = *m.rs_questoes;
  rs.find_first("numero = " + std::to_string(numero));
  if (rs.no_match())
    throw BankError("question " + std::to_string(numero) + " of the bank cannot be found by the game's cursor");
  return rs;
}

void copy_question(Module1& m, Cursor& rs, int64_t numero) {
  m.question_text = text_of(rs, "pergunta");
  for (int k = 1; k <= 4; ++k) m.answer_text[static_cast<std::size_t>(k)] = text_of(rs, "resp" + std::to_string(k));
  m.correct_answer = text_of(rs, "certa");
  std::string number = std::to_string(numero);
  number.insert(number.begin(), 'N');
  m.question_number = std::move(number);
}

void mark_asked(Cursor& rs) {
  rs.edit();
  rs.set("JA_FOI", std::string("S"));
  rs.update();
}

}  // namespace

void take_question(Module1& m, int64_t numero) {
  Cursor& rs = find_question(m, numero);
  copy_question(m, rs, numero);
  mark_asked(rs);
}

void draw_question(Module1& m, FreshQuestions& fresh, Random& random) {
  m.climb.level += 1;
  const auto cls = class_of_level(m.climb.level);
  if (!cls) throw BankError("level " + std::to_string(m.climb.level) + " has no question class");
  const auto c = static_cast<std::size_t>(*cls);
  const NumberRange range{m.type_first[c], m.type_last[c]};
  bool in_hand = false;
  try {
    // One transaction for the pick, its check and its mark: one lock and one flush to disk.
    m.question_db->transaction([&] {
      std::array<NumberRange, 4> ranges;
      for (std::size_t k = 0; k < ranges.size(); ++k) ranges[k] = NumberRange{m.type_first[k], m.type_last[k]};
      const int64_t numero = m.pack_name == kStandardPack
                                 ? fresh.draw(*m.question_db, random, *cls, range)
                                 : draw_from_pack(*m.question_db, random, *cls, ranges, m.drawn_this_game);
      Cursor& rs = find_question(m, numero);
      copy_question(m, rs, numero);
      in_hand = true;
      m.drawn_this_game.push_back(numero);
      mark_asked(rs);
    });
  } catch (const StoreError& e) {
    // Drawn, but its mark could not be written (a full disk): the game goes on with the
    // question, which the drawing keeps out of this run's picks, and the player is told once.
    if (!in_hand) throw;
    report_error("question " + m.question_number + " could not be marked as asked", e);
    tell_store_failure(m);
  }
}

void reset_bank_marks(Store& bank) {
  bank.transaction([&] {
    bank.exec(
        "UPDATE PARAM_PERGUNTAS SET NIVEL_A_N_PERGUNTAS_FEITAS = 0 "
        "WHERE rowid = (SELECT MIN(rowid) FROM PARAM_PERGUNTAS)");
    bank.exec("UPDATE QUESTOES SET JA_FOI = 'N'");
  });
}

void reset_question_bank(Module1& m) {
  const std::filesystem::path file =
      m.question_db ? m.question_db->path() : std::filesystem::path(m.app_path) / kBankFile;
  m.rs_questoes.reset();
  m.rs_param_perguntas.reset();
  m.question_db.reset();
  m.question_db = Store::open(file);
  m.rs_questoes = m.question_db->open_table("QUESTOES");
  m.rs_param_perguntas = m.question_db->open_table("PARAM_PERGUNTAS");
  reset_bank_marks(*m.question_db);
}

namespace {

// "question 17 ("Which planet is...")": how a fault names its question.
std::string question_named(const Value& numero, const Value& pergunta) {
  std::string name = "question ";
  name += std::holds_alternative<std::monostate>(numero) ? "with no number" : value_text(numero);
  if (const auto* text = std::get_if<std::string>(&pergunta)) {
    constexpr std::size_t kQuote = 40;
    std::string quote = text->substr(0, kQuote);
    while (!quote.empty() && (static_cast<unsigned char>(quote.back()) & 0xC0) == 0x80) quote.pop_back();
    if (!quote.empty() && (static_cast<unsigned char>(quote.back()) & 0xC0) == 0xC0) quote.pop_back();
    name += " (\"" + quote + (quote.size() < text->size() ? "...\")" : "\")");
  }
  return name;
}

// What is wrong with one row, for the row that a search of faulty rows found.
std::string row_problem(const SqlStatement& row) {
  const Value numero = row.column(0), tipo = row.column(1), certa = row.column(2);
  const std::string name = question_named(numero, row.column(3));
  const auto* n = std::get_if<int64_t>(&numero);
  if (!n) return name + ": its number is not a whole number";
  if (*n < std::numeric_limits<int16_t>::min() || *n > std::numeric_limits<int16_t>::max())
    return name + ": its number is beyond " + std::to_string(std::numeric_limits<int16_t>::max()) +
           ", the largest the game can hold";
  const auto* letter = std::get_if<std::string>(&tipo);
  if (!letter || trim_blanks(*letter).size() != 1 || trim_blanks(*letter)[0] < 'A' || trim_blanks(*letter)[0] > 'D')
    return name + ": its class (TIPO) is \"" + (letter ? *letter : std::string()) + "\", not A, B, C or D";
  for (int k = 3; k < 8; ++k) {
    if (std::holds_alternative<std::monostate>(row.column(k)))
      return name + ": its " + (k == 3 ? std::string("question text") : "answer " + std::to_string(k - 3)) +
             " is missing";
  }
  const std::string right = std::holds_alternative<std::monostate>(certa) ? std::string() : value_text(certa);
  return name + ": its right answer (certa) is \"" + right + "\", not 1, 2, 3 or 4";
}

}  // namespace

void check_question_bank(Store& bank) {
  // A newer game's bank is played when it holds every field this game needs.
  const bool newer = store_version(bank) > bank_layout().version;
  if (const std::string lacks = missing_parts(bank, bank_layout(), newer); !lacks.empty())
    throw BankError(newer ? "it was written by a newer version of the game and has " + lacks : "it has " + lacks);
  // The classes that have a question, in one pass.
  std::set<std::string, std::less<>> classes;
  static_assert(kClassLetters.size() == 4, "one slot a class below");
  SqlStatement present(bank.handle(),
                       "SELECT DISTINCT TRIM(TIPO, ' ') FROM QUESTOES WHERE TRIM(TIPO, ' ') IN (?, ?, ?, ?)");
  for (std::size_t c = 0; c < kClassLetters.size(); ++c)
    present.bind(static_cast<int>(c + 1), std::string_view(&kClassLetters[c], 1));
  while (present.step()) classes.insert(present.column_text(0).value_or(""));
  for (const char letter : kClassLetters) {
    if (!classes.contains(std::string_view(&letter, 1)))
      throw BankError("it has no questions of class " + std::string(1, letter));
  }
  // Every row as the game reads it: a 16-bit NUMERO the cursor can find, a class A-D, every text
  // there, and a right answer the player can pick. One search for the first faulty row.
  SqlStatement faulty(bank.handle(),
                      "SELECT NUMERO, TIPO, certa, pergunta, resp1, resp2, resp3, resp4 FROM QUESTOES WHERE "
                      "typeof(NUMERO) <> 'integer' OR NUMERO NOT BETWEEN -32768 AND 32767 OR "
                      "typeof(TIPO) <> 'text' OR TRIM(TIPO, ' ') NOT IN ('A', 'B', 'C', 'D') OR "
                      "pergunta IS NULL OR resp1 IS NULL OR resp2 IS NULL OR resp3 IS NULL OR resp4 IS NULL OR "
                      "NOT (typeof(certa) = 'text' AND certa IN ('1', '2', '3', '4') OR "
                      "typeof(certa) IN ('integer', 'real') AND certa IN (1, 2, 3, 4)) "
                      "ORDER BY rowid LIMIT 1");
  if (faulty.step()) throw BankError(row_problem(faulty));
  // Each class is drawn from the numbers between its first and last row in the table's order.
  const auto ranges = scan_ranges(bank);
  SqlStatement in_range(bank.handle(), "SELECT 1 FROM QUESTOES WHERE NUMERO BETWEEN ? AND ? LIMIT 1");
  for (std::size_t c = 0; c < ranges.size(); ++c) {
    const bool any = in_range.bind(1, ranges[c]->first).bind(2, ranges[c]->last).step();
    in_range.reset();
    if (!any)
      throw BankError("class " + std::string(1, kClassLetters[c]) + " runs from number " +
                      std::to_string(ranges[c]->first) + " down to " + std::to_string(ranges[c]->last) +
                      " in the table's order, so none of its questions can be drawn");
  }
}

}  // namespace ql

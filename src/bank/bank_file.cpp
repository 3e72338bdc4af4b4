#include "bank/bank_file.h"

#include "platform/sql_statement.h"
#include "shell/game_facts.h"

namespace ql {

namespace {

// A question's fields cannot be made up: a bank without one of them is refused.
constexpr std::array<StoredColumn, 9> kQuestionColumns{{
    {"NUMERO", "INTEGER", "", "NOT NULL"},
    {"TIPO", "TEXT", ""},
    {"JA_FOI", "TEXT", ""},
    {"pergunta", "TEXT", ""},
    {"resp1", "TEXT", ""},
    {"resp2", "TEXT", ""},
    {"resp3", "TEXT", ""},
    {"resp4", "TEXT", ""},
    {"certa", "TEXT", ""},
}};
constexpr std::array<std::string_view, 2> kQuestionIndexes{
    "CREATE UNIQUE INDEX QUESTOES_NUMERO ON QUESTOES (NUMERO)",
    // Serves the drawing: the fresh questions of a range without reading the asked ones.
    "CREATE INDEX QUESTOES_JA_FOI ON QUESTOES (JA_FOI, NUMERO)",
};
constexpr StoredTable kQuestions{"QUESTOES", kQuestionColumns, false, true, kQuestionIndexes};

constexpr std::array<StoredColumn, 1> kAskedCountColumns{{{"NIVEL_A_N_PERGUNTAS_FEITAS", "INTEGER", ""}}};
constexpr StoredTable kAskedCount{"PARAM_PERGUNTAS", kAskedCountColumns, false, true};

// The catalogue name of every stored picture name, for the tools that read a bank back.
constexpr std::array<StoredColumn, 2> kPictureNameColumns{
    {{"NOME_BANCO", "TEXT", "NULL", "PRIMARY KEY"}, {"NOME", "TEXT", "''", "NOT NULL"}}};
constexpr StoredTable kPictureNames{"FIGURAS_NOMES", kPictureNameColumns};

}  // namespace

const StoreLayout& bank_layout() {
  static const StoreLayout layout{kBankFile, 1, {&kQuestions, &kAskedCount, &kPictureNames}};
  return layout;
}

void create_bank_tables(Store& bank) {
  create_tables(bank, bank_layout());
  bank.exec("INSERT INTO PARAM_PERGUNTAS VALUES (0)");
}

std::vector<std::pair<int64_t, const SourceQuestion*>> bank_order(const QuestionSource& source) {
  std::vector<std::pair<int64_t, const SourceQuestion*>> order;
  int64_t numero = 0;
  for (const char cls : {'A', 'B', 'C', 'D'}) {
    for (const auto& q : source.questions) {
      if (q.cls == cls) order.emplace_back(++numero, &q);
    }
  }
  return order;
}

void build_bank(const QuestionSource& source, const std::filesystem::path& file, const PictureBankName& bank_name) {
  Store::build(file, [&](Store& bank) {
    create_bank_tables(bank);
    bank.transaction([&] {
      SqlStatement insert(bank.handle(),
                          "INSERT INTO QUESTOES (NUMERO, TIPO, JA_FOI, pergunta, resp1, resp2, resp3, resp4, certa) "
                          "VALUES (?, ?, 'N', ?, ?, ?, ?, ?, ?)");
      SqlStatement picture(bank.handle(), "INSERT OR REPLACE INTO FIGURAS_NOMES VALUES (?, ?)");
      for (const auto& [numero, q] : bank_order(source)) {
        insert.bind(1, numero).bind(2, std::string_view(&q->cls, 1)).bind(3, q->text);
        for (std::size_t k = 0; k < 4; ++k) {
          const std::string& a = q->answers[k];
          if (is_picture_answer(a)) {
            const std::string stored = bank_name(std::string_view(a).substr(1));
            picture.bind(1, stored).bind(2, std::string_view(a).substr(1));
            picture.run();
            insert.bind(static_cast<int>(k) + 4, stored);
          } else {
            insert.bind(static_cast<int>(k) + 4, a);
          }
        }
        insert.bind(8, std::to_string(q->right));
        insert.run();
      }
    });
  });
}

QuestionSource read_bank(const std::filesystem::path& file, const std::map<std::string, std::string>& known) {
  auto bank = Store::open(file, Store::Access::read_only);
  std::map<std::string, std::string> names = known;
  if (bank->has_table("FIGURAS_NOMES")) {
    SqlStatement stored(bank->handle(), "SELECT NOME_BANCO, NOME FROM FIGURAS_NOMES");
    while (stored.step()) names[stored.column_text(0).value_or("")] = stored.column_text(1).value_or("");
  }
  QuestionSource source{file.string(), {}};
  SqlStatement rows(bank->handle(),
                    "SELECT TRIM(TIPO, ' '), pergunta, resp1, resp2, resp3, resp4, certa, NUMERO FROM QUESTOES "
                    "WHERE TRIM(TIPO, ' ') IN ('A', 'B', 'C', 'D') ORDER BY TRIM(TIPO, ' '), NUMERO");
  while (rows.step()) {
    SourceQuestion q;
    q.cls = rows.column_text(0).value_or("A")[0];
    q.text = rows.column_text(1).value_or("");
    const bool picture = stored_as_picture_question(rows.column_text(2).value_or(""));
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string a = rows.column_text(static_cast<int>(k) + 2).value_or("");
      if (!picture) {
        q.answers[k] = a;
        continue;
      }
      const auto it = names.find(a);
      if (it == names.end())
        throw StoreError("question " + std::to_string(rows.column_int(7)) + " of " + file.string() + ": picture \"" +
                         a + "\" has no name in the picture catalogue");
      q.answers[k] = "@" + it->second;
    }
    const std::string right = trim(rows.column_text(6).value_or(""));
    q.right = right.size() == 1 && right[0] >= '1' && right[0] <= '4' ? right[0] - '0' : 0;
    source.questions.push_back(std::move(q));
  }
  return source;
}

std::array<ClassCount, 4> count_questions(Store& bank) {
  std::array<ClassCount, 4> counts{};
  SqlStatement rows(bank.handle(),
                    "SELECT TRIM(TIPO, ' '), COUNT(*), SUM(JA_FOI IS NOT 'N') FROM QUESTOES "
                    "WHERE TRIM(TIPO, ' ') IN ('A', 'B', 'C', 'D') GROUP BY TRIM(TIPO, ' ')");
  while (rows.step()) {
    auto& c = counts[static_cast<std::size_t>(rows.column_text(0).value_or("A")[0] - 'A')];
    c.questions = rows.column_int(1);
    c.asked = rows.column_int(2);
    c.fresh = c.questions - c.asked;
  }
  return counts;
}

}  // namespace ql

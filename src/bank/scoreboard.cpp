#include "bank/scoreboard.h"

#include <optional>
#include <variant>

#include "platform/report.h"
#include "platform/text.h"

namespace ql {

namespace {

constexpr std::string_view kBoardQuery = "SELECT * FROM PLACAR  ORDER BY PONTOS";

// A row's amount: nothing stored counts as 0; a text that is no number has none.
std::optional<double> amount_of(const Value& points) {
  if (std::holds_alternative<std::monostate>(points)) return 0.0;
  try {
    return value_double(points);
  } catch (const StoreError&) {
    return std::nullopt;
  }
}

Store& param_store(Module1& m) {
  if (!m.param_db) throw StoreError("PARAM.OCX is not open");
  return *m.param_db;
}

constexpr std::array<StoredColumn, 2> kBoardColumns{{{"NOME", "TEXT"}, {"PONTOS", "REAL"}}};
constexpr StoredTable kBoardTable{"PLACAR", kBoardColumns};

}  // namespace

const StoredTable& scoreboard_table() { return kBoardTable; }

void read_board(Module1& m) {
  Store& store = param_store(m);
  store.transaction([&] {
    m.rs_placar = store.open_query(kBoardQuery);
    Cursor& rs = *m.rs_placar;
    int counter = 0;
    bool reported = false;
    if (!rs.eof()) rs.move_last();
    while (!rs.bof()) {
      const std::optional<double> amount = amount_of(rs.get("PONTOS"));
      if (!amount) {
        // Left out of the board and of the trimming, and kept as it is.
        if (!reported) report_error("a scoreboard row whose amount is not a number is left out");
        reported = true;
      } else if (++counter <= kBoardRows) {
        const Value name = rs.get("NOME");
        m.board_name[counter] = std::holds_alternative<std::monostate>(name) ? std::string() : value_text(name);
        m.board_points[counter] = *amount;
      } else {
        rs.remove();
      }
      if (!rs.bof()) rs.move_previous();
    }
  });
}

void clear_board(Module1& m) {
  Store& store = param_store(m);
  m.rs_placar = store.open_table("PLACAR");
  Cursor& rs = *m.rs_placar;
  if (rs.bof() || rs.eof()) return;  // already empty: the board keeps its slots
  store.transaction([&] {
    for (rs.move_first(); !rs.eof(); rs.move_next()) rs.remove();
  });
  rs.close();
  m.rs_placar = store.open_query(kBoardQuery);
  for (int k = 1; k <= kBoardRows; ++k) {
    m.board_name[k].clear();
    m.board_points[k] = 0;
  }
}

void fit_board_name(std::string& name) {
  if (trim_blanks(name).size() > kNameLetters) name = name.substr(0, kNameLetters);
}

void add_score(Module1& m, const std::string& name, double amount) {
  // One insert: the rows already on the board are not needed to add one.
  param_store(m)
      .statement("INSERT INTO PLACAR (NOME, PONTOS) VALUES (?1, ?2)")
      .bind(1, name)
      .bind_value(2, amount)
      .run();
}

}  // namespace ql

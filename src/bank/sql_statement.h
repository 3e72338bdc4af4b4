// A prepared SQLite statement with bound values, for the bank's own queries (text from outside
// never becomes SQL: values are bound).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ql {

class SqlStatement {
 public:
  SqlStatement(sqlite3* db, std::string_view sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  SqlStatement& bind(int index, int64_t value);
  SqlStatement& bind(int index, std::string_view value);
  SqlStatement& bind_null(int index);
  // Steps once: true while a row is available.
  bool step();
  // Runs a statement that returns no rows; the statement is reset for the next run.
  void run();
  void reset();

  int64_t column_int(int index) const;
  std::optional<std::string> column_text(int index) const;  // nothing for null
  bool column_is_null(int index) const;
  int column_type(int index) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
  double column_double(int index) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace ql

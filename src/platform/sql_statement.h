// One prepared SQLite statement, the only way the record store and the question bank speak SQL.
// Values are bound, never written into the SQL text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ql {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A field value: null, whole number, real number or text.
using Value = std::variant<std::monostate, int64_t, double, std::string>;

class SqlStatement {
 public:
  SqlStatement() = default;  // nothing prepared yet
  // Prepares sql on db; throws StoreError naming the text when it does not prepare.
  SqlStatement(sqlite3* db, std::string_view sql);
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  explicit operator bool() const { return stmt_ != nullptr; }

  SqlStatement& bind(int index, int64_t value);
  SqlStatement& bind(int index, std::string_view value);
  SqlStatement& bind_value(int index, const Value& value);
  // Steps once: true while a row is available; throws StoreError on a failure.
  bool step();
  // Runs a statement that returns no rows; the statement is reset for the next run.
  void run();
  // Ends the current run and clears the bindings, so no read lock outlives a call.
  void reset();
  // Rows written, deleted or added by the latest run on this statement's connection.
  int changes() const;

  int column_count() const;
  std::string column_name(int index) const;
  Value column(int index) const;
  int64_t column_int(int index) const;
  std::optional<std::string> column_text(int index) const;  // nothing for null

  // Resets the statement when the scope ends, whatever way it ends.
  class Run {
   public:
    explicit Run(SqlStatement& s) : s_(s) {}
    ~Run() { s_.reset(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

   private:
    SqlStatement& s_;
  };

 private:
  [[noreturn]] void fail(std::string_view what) const;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace ql

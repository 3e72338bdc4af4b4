#include "platform/sql_statement.h"

#include <sqlite3.h>

#include <utility>

namespace ql {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw StoreError("cannot prepare \"" + std::string(sql) + "\": " + sqlite3_errmsg(db));
  }
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

void SqlStatement::fail(std::string_view what) const {
  const char* sql = stmt_ ? sqlite3_sql(stmt_) : nullptr;
  throw StoreError(std::string(what) + " (\"" + (sql ? sql : "") + "\"): " + sqlite3_errmsg(db_));
}

SqlStatement& SqlStatement::bind(int index, int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail("cannot bind a value");
  return *this;
}

SqlStatement& SqlStatement::bind(int index, std::string_view value) {
  if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
    fail("cannot bind a value");
  return *this;
}

SqlStatement& SqlStatement::bind_value(int index, const Value& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) return bind(index, *i);
  if (const auto* t = std::get_if<std::string>(&value)) return bind(index, std::string_view(*t));
  const int rc = std::holds_alternative<double>(value) ? sqlite3_bind_double(stmt_, index, std::get<double>(value))
                                                       : sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) fail("cannot bind a value");
  return *this;
}

bool SqlStatement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail("failed");
}

void SqlStatement::run() {
  Run once(*this);
  while (step()) {
  }
}

void SqlStatement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int SqlStatement::changes() const { return sqlite3_changes(db_); }

int SqlStatement::column_count() const { return sqlite3_column_count(stmt_); }

std::string SqlStatement::column_name(int index) const {
  const char* name = sqlite3_column_name(stmt_, index);
  return name ? name : "";
}

Value SqlStatement::column(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return static_cast<int64_t>(sqlite3_column_int64(stmt_, index));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, index);
    default: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
      const int n = sqlite3_column_bytes(stmt_, index);
      return std::string(p ? p : "", static_cast<std::size_t>(n));
    }
  }
}

int64_t SqlStatement::column_int(int index) const { return sqlite3_column_int64(stmt_, index); }

std::optional<std::string> SqlStatement::column_text(int index) const {
  if (sqlite3_column_type(stmt_, index) == SQLITE_NULL) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
}

}  // namespace ql

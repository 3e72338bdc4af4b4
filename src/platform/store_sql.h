// Names and words in the record store's SQL, shared by the store and its cursors.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sql_statement.h"

namespace ql::store_sql {

// Names go into SQL only as quoted identifiers.
inline std::string quote_name(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

inline std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The file's own spelling of a table name, or nothing when there is no such table.
inline std::optional<std::string> table_name_in_file(sqlite3* db, std::string_view table) {
  SqlStatement s(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  s.bind(1, table);
  if (s.step()) return s.column_text(0);
  return std::nullopt;
}

}  // namespace ql::store_sql

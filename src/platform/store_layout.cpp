#include "platform/store_layout.h"

#include <set>

#include "platform/store_sql.h"

namespace ql {

using store_sql::quote_name;

namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The table's columns, upper-cased.
std::set<std::string> columns_of(Store& store, std::string_view table) {
  std::set<std::string> names;
  SqlStatement s(store.handle(), "SELECT name FROM pragma_table_info(?1)");
  s.bind(1, table);
  while (s.step()) names.insert(upper(s.column_text(0).value_or("")));
  return names;
}

std::string column_sql(const StoredColumn& c, bool with_extra) {
  std::string sql = quote_name(c.name) + " " + std::string(c.type);
  if (!c.fill.empty() && c.fill != "NULL") sql += " DEFAULT " + std::string(c.fill);
  if (with_extra && !c.extra.empty()) sql += " " + std::string(c.extra);
  return sql;
}

// The statements that make the table, its first row and its indexes.
void add_creation(const StoredTable& t, std::vector<std::string>& out) {
  std::string sql = "CREATE TABLE " + quote_name(t.name) + " (";
  for (std::size_t i = 0; i < t.columns.size(); ++i) sql += (i ? ", " : "") + column_sql(t.columns[i], true);
  out.push_back(sql + ")");
  if (t.one_row) out.push_back("INSERT INTO " + quote_name(t.name) + " DEFAULT VALUES");
  for (const auto extra : t.after_create) out.emplace_back(extra);
}

std::string in_file(const Store& store, const std::string& what) {
  return "store " + store.path().string() + ": " + what;
}

}  // namespace

int store_version(Store& store) {
  SqlStatement s(store.handle(), "PRAGMA user_version");
  return s.step() ? static_cast<int>(s.column_int(0)) : 0;
}

std::string missing_parts(Store& store, const StoreLayout& layout, bool also_made_up) {
  std::string lacks;
  const auto add = [&lacks](const std::string& what) { lacks += (lacks.empty() ? "" : ", ") + what; };
  for (const StoredTable* t : layout.tables) {
    if (!store.has_table(t->name)) {
      if (also_made_up || t->comes_with_file) add("no table " + std::string(t->name));
      continue;
    }
    const auto has = columns_of(store, t->name);
    for (const StoredColumn& c : t->columns) {
      if ((also_made_up || c.fill.empty()) && !has.contains(upper(c.name)))
        add("no field " + std::string(c.name) + " in table " + std::string(t->name));
    }
  }
  return lacks;
}

void create_tables(Store& store, const StoreLayout& layout) {
  std::vector<std::string> statements;
  for (const StoredTable* t : layout.tables) add_creation(*t, statements);
  store.transaction([&] {
    for (const auto& s : statements) store.exec(s);
    store.exec("PRAGMA user_version = " + std::to_string(layout.version));
  });
}

void judge_layout(Store& store, const StoreLayout& layout) {
  if (store_version(store) > layout.version) {
    // A newer game's file: used as it is when it holds all this version needs.
    if (const auto lacks = missing_parts(store, layout, true); !lacks.empty())
      throw StoreError(in_file(store, "it was written by a newer version of the game and has " + lacks));
    return;
  }
  if (const auto lacks = missing_parts(store, layout); !lacks.empty())
    throw StoreError(in_file(store, "it has " + lacks));
}

void make_current(Store& store, const StoreLayout& layout) {
  judge_layout(store, layout);
  const int recorded = store_version(store);
  if (recorded > layout.version) return;
  std::vector<std::string> statements;
  for (const StoredTable* t : layout.tables) {
    if (!store.has_table(t->name)) {
      add_creation(*t, statements);
      continue;
    }
    const auto has = columns_of(store, t->name);
    for (const StoredColumn& c : t->columns) {
      if (!has.contains(upper(c.name)))
        statements.push_back("ALTER TABLE " + quote_name(t->name) + " ADD COLUMN " + column_sql(c, false));
    }
  }
  if (statements.empty() && recorded == layout.version) return;
  store.transaction([&] {
    for (const auto& s : statements) store.exec(s);
    for (const StoreConversion& c : layout.conversions)
      if (recorded < c.version) c.run(store);
    store.exec("PRAGMA user_version = " + std::to_string(layout.version));
  });
}

}  // namespace ql

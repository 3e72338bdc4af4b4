// The cursor over a table or the scoreboard query: a keyset of rowids read when it opens,
// rows read one at a time, edits and deletes written straight to the file.
#include "platform/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/store_sql.h"

namespace ql {

using store_sql::is_blank;
using store_sql::quote_name;
using store_sql::same_name;
using store_sql::table_name_in_file;
using store_sql::trim;

namespace {

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Parses "numero = <whole number>"; nothing when the text has any other form.
std::optional<int64_t> parse_criteria(std::string_view text) {
  constexpr std::string_view field = "numero";
  std::string_view s = trim(text);
  if (s.size() < field.size() || !same_name(s.substr(0, field.size()), field)) return std::nullopt;
  s = trim(s.substr(field.size()));
  if (s.empty() || s.front() != '=') return std::nullopt;
  s = trim(s.substr(1));
  if (s.empty()) return std::nullopt;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  int64_t n = 0;
  const auto [end, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || end != last) return std::nullopt;
  return n;
}

std::string normalise_query(std::string_view q) {
  std::string out;
  bool gap = false;
  for (char c : trim(q)) {
    if (is_blank(c)) {
      gap = true;
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out += ascii_upper(c);
  }
  return out;
}

}  // namespace

struct Cursor::Impl {
  enum class Mode { browse, edit, add };

  std::shared_ptr<sqlite3> db;  // first, so it outlives the statements below
  std::string table;            // quoted, ready for SQL
  std::vector<std::string> columns;
  std::vector<int64_t> keys;  // rowids in cursor order
  std::vector<char> deleted;  // rows this cursor removed
  std::size_t live = 0;
  bool rowid_order = true;                                // keys ascending: binary search finds a rowid
  std::vector<std::pair<int64_t, std::size_t>> by_rowid;  // otherwise built on the first find

  std::ptrdiff_t pos = -1;
  bool bof = true;
  bool eof = true;

  Mode mode = Mode::browse;
  std::vector<Value> staged;
  std::vector<char> dirty;
  std::vector<Value> row;  // the current row as read from the file
  bool row_loaded = false;

  SqlStatement read_row;  // SELECT * ... WHERE rowid = ?
  SqlStatement find;      // SELECT rowid ... WHERE NUMERO = ?, prepared on the first find
  SqlStatement erase;     // DELETE ... WHERE rowid = ?
  std::map<std::string, SqlStatement, std::less<>> writes;  // UPDATE/INSERT texts met so far, prepared

  static std::unique_ptr<Impl> make(std::shared_ptr<sqlite3> db, const std::string& table,
                                    const std::string& keyset_sql, bool rowid_order);

  sqlite3* handle() const { return db.get(); }

  std::size_t field_index(std::string_view field) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (same_name(columns[i], field)) return i;
    }
    throw StoreError("no field \"" + std::string(field) + "\" in table " + table);
  }

  bool on_live_row() const { return !bof && !eof && !deleted[static_cast<std::size_t>(pos)]; }

  void require_row() const {
    if (bof || eof) throw StoreError("no current row in table " + table);
    if (deleted[static_cast<std::size_t>(pos)]) throw StoreError("the current row of " + table + " was deleted");
  }

  void load_row() {
    if (row_loaded) return;
    SqlStatement::Run run(read_row);
    if (!read_row.bind(1, keys[static_cast<std::size_t>(pos)]).step())
      throw StoreError("the current row of " + table + " is no longer in the file");
    row.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) row[i] = read_row.column(static_cast<int>(i));
    row_loaded = true;
  }

  // Every move drops a pending edit, as the old record sets did.
  void leave_row() {
    mode = Mode::browse;
    row_loaded = false;
  }
  void land(std::size_t i) {
    leave_row();
    pos = static_cast<std::ptrdiff_t>(i);
    bof = eof = false;
  }
  void to_empty() {
    leave_row();
    pos = -1;
    bof = eof = true;
  }

  std::optional<std::size_t> position_of(int64_t rowid) {
    if (rowid_order) {
      const auto it = std::lower_bound(keys.begin(), keys.end(), rowid);
      if (it == keys.end() || *it != rowid) return std::nullopt;
      return static_cast<std::size_t>(it - keys.begin());
    }
    if (by_rowid.empty() && !keys.empty()) {
      by_rowid.reserve(keys.size());
      for (std::size_t i = 0; i < keys.size(); ++i) by_rowid.emplace_back(keys[i], i);
      std::sort(by_rowid.begin(), by_rowid.end());
    }
    const auto it = std::lower_bound(by_rowid.begin(), by_rowid.end(), std::pair<int64_t, std::size_t>(rowid, 0));
    if (it == by_rowid.end() || it->first != rowid) return std::nullopt;
    return it->second;
  }
};

// The cursor over `table` (already checked) with its keyset read by `keyset_sql`.
std::unique_ptr<Cursor::Impl> Cursor::Impl::make(std::shared_ptr<sqlite3> db, const std::string& table,
                                                 const std::string& keyset_sql, bool rowid_order) {
  auto impl = std::make_unique<Impl>();
  impl->db = std::move(db);
  impl->table = quote_name(table);
  impl->rowid_order = rowid_order;
  sqlite3* h = impl->handle();
  impl->read_row = SqlStatement(h, "SELECT * FROM " + impl->table + " WHERE rowid = ?1");
  const int n = impl->read_row.column_count();
  for (int i = 0; i < n; ++i) impl->columns.push_back(impl->read_row.column_name(i));
  impl->erase = SqlStatement(h, "DELETE FROM " + impl->table + " WHERE rowid = ?1");

  SqlStatement keys(h, keyset_sql);
  while (keys.step()) impl->keys.push_back(keys.column_int(0));
  impl->deleted.assign(impl->keys.size(), 0);
  impl->live = impl->keys.size();
  if (!impl->keys.empty()) impl->land(0);
  return impl;
}

std::unique_ptr<Cursor> Store::open_table(std::string_view table) {
  const auto name = table_name_in_file(db_.get(), table);
  if (!name) throw StoreError("no table \"" + std::string(table) + "\" in store " + path_.string());
  const std::string sql = "SELECT rowid FROM " + quote_name(*name) + " ORDER BY rowid";
  return std::unique_ptr<Cursor>(new Cursor(Cursor::Impl::make(db_, *name, sql, true)));
}

std::unique_ptr<Cursor> Store::open_query(std::string_view query) {
  if (normalise_query(query) != "SELECT * FROM PLACAR ORDER BY PONTOS") {
    throw StoreError("query not supported: \"" + std::string(query) + "\"");
  }
  const auto name = table_name_in_file(db_.get(), "PLACAR");
  if (!name) throw StoreError("no table \"PLACAR\" in store " + path_.string());
  const std::string sql = "SELECT rowid FROM " + quote_name(*name) + " ORDER BY " + quote_name("PONTOS") + ", rowid";
  return std::unique_ptr<Cursor>(new Cursor(Cursor::Impl::make(db_, *name, sql, false)));
}

Cursor::Cursor(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Cursor::~Cursor() = default;

Cursor::Impl& Cursor::open_impl() const {
  if (!impl_) throw StoreError("the cursor is closed");
  return *impl_;
}

bool Cursor::bof() const { return open_impl().bof; }
bool Cursor::eof() const { return open_impl().eof; }
bool Cursor::no_match() const {
  open_impl();
  return no_match_;
}
std::size_t Cursor::size() const { return open_impl().keys.size(); }

void Cursor::move_first() {
  Impl& c = open_impl();
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    if (!c.deleted[i]) return c.land(i);
  }
  c.to_empty();
}

void Cursor::move_last() {
  Impl& c = open_impl();
  for (std::size_t i = c.keys.size(); i-- > 0;) {
    if (!c.deleted[i]) return c.land(i);
  }
  c.to_empty();
}

void Cursor::move_next() {
  Impl& c = open_impl();
  if (c.live == 0) return c.to_empty();
  if (c.eof) return;
  for (auto i = static_cast<std::size_t>(c.pos + 1); i < c.keys.size(); ++i) {
    if (!c.deleted[i]) return c.land(i);
  }
  c.leave_row();
  c.pos = static_cast<std::ptrdiff_t>(c.keys.size());
  c.bof = false;
  c.eof = true;
}

void Cursor::move_previous() {
  Impl& c = open_impl();
  if (c.live == 0) return c.to_empty();
  if (c.bof) return;
  for (std::ptrdiff_t i = c.pos - 1; i >= 0; --i) {
    if (!c.deleted[static_cast<std::size_t>(i)]) return c.land(static_cast<std::size_t>(i));
  }
  c.leave_row();
  c.pos = -1;
  c.bof = true;
  c.eof = false;
}

void Cursor::find_first(std::string_view criteria) {
  Impl& c = open_impl();
  const auto number = parse_criteria(criteria);
  if (!number) throw StoreError("find criteria not understood: \"" + std::string(criteria) + "\"");
  if (!c.find)
    c.find = SqlStatement(c.handle(), "SELECT rowid FROM " + c.table + " WHERE " + quote_name("NUMERO") + " = ?1");
  std::optional<std::size_t> best;
  {
    SqlStatement::Run run(c.find);
    c.find.bind(1, *number);
    while (c.find.step()) {
      const auto at = c.position_of(c.find.column_int(0));
      if (at && !c.deleted[*at] && (!best || *at < *best)) best = at;
    }
  }
  no_match_ = !best;
  if (best) c.land(*best);
}

void Cursor::edit() {
  Impl& c = open_impl();
  c.require_row();
  c.row_loaded = false;  // edit from what the file holds now
  c.load_row();
  c.staged = c.row;
  c.dirty.assign(c.columns.size(), 0);
  c.mode = Impl::Mode::edit;
}

void Cursor::add_new() {
  Impl& c = open_impl();
  c.staged.assign(c.columns.size(), Value{});
  c.dirty.assign(c.columns.size(), 0);
  c.mode = Impl::Mode::add;
}

Value Cursor::get(std::string_view field) const {
  Impl& c = open_impl();
  const std::size_t i = c.field_index(field);
  if (c.mode != Impl::Mode::browse) return c.staged[i];
  c.require_row();
  c.load_row();
  return c.row[i];
}

void Cursor::set(std::string_view field, Value value) {
  Impl& c = open_impl();
  const std::size_t i = c.field_index(field);
  if (c.mode == Impl::Mode::browse) throw StoreError("set of " + std::string(field) + " needs edit or add_new first");
  c.staged[i] = std::move(value);
  c.dirty[i] = 1;
}

void Cursor::update() {
  Impl& c = open_impl();
  if (c.mode == Impl::Mode::browse) throw StoreError("update needs edit or add_new first");
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < c.columns.size(); ++i) {
    if (c.dirty[i]) changed.push_back(i);
  }
  sqlite3* h = c.handle();
  std::string sql;
  if (c.mode == Impl::Mode::edit) {
    if (!changed.empty()) {
      sql = "UPDATE " + c.table + " SET ";
      for (std::size_t k = 0; k < changed.size(); ++k) {
        sql += (k ? ", " : "") + quote_name(c.columns[changed[k]]) + " = ?" + std::to_string(k + 1);
      }
      sql += " WHERE rowid = ?" + std::to_string(changed.size() + 1);
    }
  } else if (changed.empty()) {
    sql = "INSERT INTO " + c.table + " DEFAULT VALUES";
  } else {
    std::string names;
    std::string slots;
    for (std::size_t k = 0; k < changed.size(); ++k) {
      names += (k ? ", " : "") + quote_name(c.columns[changed[k]]);
      slots += (k ? ", ?" : "?") + std::to_string(k + 1);
    }
    sql = "INSERT INTO " + c.table + " (" + names + ") VALUES (" + slots + ")";
  }
  if (!sql.empty()) {
    SqlStatement& s = c.writes[sql];
    if (!s) s = SqlStatement(h, sql);
    for (std::size_t k = 0; k < changed.size(); ++k) s.bind_value(static_cast<int>(k + 1), c.staged[changed[k]]);
    if (c.mode == Impl::Mode::edit)
      s.bind(static_cast<int>(changed.size() + 1), c.keys[static_cast<std::size_t>(c.pos)]);
    s.run();
    if (c.mode == Impl::Mode::edit && s.changes() == 0) {
      throw StoreError("the current row of " + c.table + " is no longer in the file");
    }
  }
  // After an added row the cursor stays where it was; the new row is not in the keyset.
  c.mode = Impl::Mode::browse;
  c.row_loaded = false;
}

void Cursor::remove() {
  Impl& c = open_impl();
  c.require_row();
  c.mode = Impl::Mode::browse;
  c.erase.bind(1, c.keys[static_cast<std::size_t>(c.pos)]).run();
  if (c.erase.changes() == 0) throw StoreError("the current row of " + c.table + " is no longer in the file");
  c.deleted[static_cast<std::size_t>(c.pos)] = 1;
  --c.live;
  c.row_loaded = false;
}

void Cursor::close() {
  open_impl();
  impl_.reset();
}

}  // namespace ql

#include "platform/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

namespace ql {
namespace {

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Resets a cached statement on leaving a call, so no read lock outlives it.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* s) : s_(s) {}
  ~ResetOnExit() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* s_;
};

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  throw StoreError(what + ": " + sqlite3_errmsg(db));
}

Stmt prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    fail(db, "cannot prepare \"" + std::string(sql) + "\"");
  }
  return Stmt(s);
}

// Names go into SQL only as quoted identifiers.
std::string quote_name(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

void bind_value(sqlite3* db, sqlite3_stmt* s, int index, const Value& v) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::monostate>(v)) {
    rc = sqlite3_bind_null(s, index);
  } else if (const auto* i = std::get_if<int64_t>(&v)) {
    rc = sqlite3_bind_int64(s, index, *i);
  } else if (const auto* d = std::get_if<double>(&v)) {
    rc = sqlite3_bind_double(s, index, *d);
  } else {
    const auto& t = std::get<std::string>(v);
    rc = sqlite3_bind_text64(s, index, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  if (rc != SQLITE_OK) fail(db, "cannot bind a value");
}

Value column_value(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return static_cast<int64_t>(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(s, i);
    default: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
      const int n = sqlite3_column_bytes(s, i);
      return std::string(p ? p : "", static_cast<std::size_t>(n));
    }
  }
}

// The file's own spelling of a table name, or nothing when there is no such table.
std::optional<std::string> table_name_in_file(sqlite3* db, std::string_view table) {
  Stmt s = prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  bind_value(db, s.get(), 1, std::string(table));
  const int rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  if (rc != SQLITE_DONE) fail(db, "cannot read the table list");
  return std::nullopt;
}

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

std::optional<double> parse_number(std::string_view text) {
  const std::string_view s = trim(text);
  if (s.empty()) return std::nullopt;
  double d = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || end != s.data() + s.size() || std::isnan(d)) return std::nullopt;
  return d;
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

// ---------------------------------------------------------------- conversions

std::string value_text(const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) throw StoreError("a null value has no text");
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 1e15) {
      return std::to_string(static_cast<int64_t>(*d));
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, *d);
    return std::string(buf, r.ptr);
  }
  return std::get<std::string>(v);
}

int16_t value_int16(const Value& v) {
  double d = 0;
  if (std::holds_alternative<std::monostate>(v)) throw StoreError("a null value is not a number");
  if (const auto* i = std::get_if<int64_t>(&v)) {
    if (*i < std::numeric_limits<int16_t>::min() || *i > std::numeric_limits<int16_t>::max()) {
      throw StoreError(std::to_string(*i) + " is out of the 16-bit range");
    }
    return static_cast<int16_t>(*i);
  }
  if (const auto* r = std::get_if<double>(&v)) {
    d = *r;
  } else {
    const auto& t = std::get<std::string>(v);
    const auto parsed = parse_number(t);
    if (!parsed) throw StoreError("\"" + t + "\" is not a number");
    d = *parsed;
  }
  // Halves go to the even neighbour, as the old integer conversion did.
  const double rounded = std::nearbyint(d);
  if (!(rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max())) {
    throw StoreError(value_text(d) + " is out of the 16-bit range");
  }
  return static_cast<int16_t>(rounded);
}

double value_double(const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) throw StoreError("a null value is not a number");
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  const auto& t = std::get<std::string>(v);
  const auto parsed = parse_number(t);
  if (!parsed) throw StoreError("\"" + t + "\" is not a number");
  return *parsed;
}

// ---------------------------------------------------------------- store

namespace {

std::unique_ptr<sqlite3, int (*)(sqlite3*)> open_connection(const std::filesystem::path& file, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
  if (rc != SQLITE_OK) {
    throw StoreError("cannot open store " + file.string() + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
  }
  sqlite3_busy_timeout(raw, 2000);
  // Reading the schema is what finds out that a file is not a database.
  if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    throw StoreError("cannot open store " + file.string() + ": " + sqlite3_errmsg(raw));
  }
  // Write-ahead logging: a durable commit costs one sync instead of several. The mode stays with
  // the file; the log and its index (-wal, -shm) lie beside it only while it is open, and the
  // last connection to close folds the log back in. Should the switch fail (another connection
  // busy in the old mode), the store works on in the old mode.
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  return db;
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw StoreError("store file not found: " + file.string());
  auto db = open_connection(file, SQLITE_OPEN_READWRITE);
  return std::unique_ptr<Store>(new Store(std::shared_ptr<sqlite3>(db.release(), sqlite3_close_v2), file));
}

std::unique_ptr<Store> Store::create(const std::filesystem::path& file) {
  auto db = open_connection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  return std::unique_ptr<Store>(new Store(std::shared_ptr<sqlite3>(db.release(), sqlite3_close_v2), file));
}

Store::~Store() = default;

bool Store::has_table(std::string_view table) const { return table_name_in_file(db_.get(), table).has_value(); }

void Store::exec(std::string_view sql) {
  const std::string text(sql);
  char* msg = nullptr;
  if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    std::string why = msg ? msg : sqlite3_errmsg(db_.get());
    sqlite3_free(msg);
    throw StoreError("store " + path_.string() + ": \"" + text + "\" failed: " + why);
  }
}

void Store::Finalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

void Store::run(Control what) {
  static constexpr const char* kSql[] = {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
  auto& stmt = control_[what];
  if (!stmt) stmt.reset(prepare(db_.get(), kSql[what]).release());
  const int rc = sqlite3_step(stmt.get());
  sqlite3_reset(stmt.get());
  if (rc != SQLITE_DONE)
    throw StoreError("store " + path_.string() + ": \"" + kSql[what] + "\" failed: " + sqlite3_errmsg(db_.get()));
}

// ---------------------------------------------------------------- cursor

struct Cursor::Impl {
  enum class Mode { browse, edit, add };

  std::shared_ptr<sqlite3> db;  // first, so it outlives the statements below
  std::string table;            // quoted, ready for SQL
  std::vector<std::string> columns;
  std::vector<int64_t> keys;  // rowids in cursor order
  std::vector<char> deleted;  // rows this cursor removed
  std::size_t live = 0;
  bool rowid_order = true;                               // keys ascending: binary search finds a rowid
  std::vector<std::pair<int64_t, std::size_t>> by_rowid;  // otherwise built on the first find

  std::ptrdiff_t pos = -1;
  bool bof = true;
  bool eof = true;

  Mode mode = Mode::browse;
  std::vector<Value> staged;
  std::vector<char> dirty;
  std::vector<Value> row;  // the current row as read from the file
  bool row_loaded = false;

  Stmt read_row;  // SELECT * ... WHERE rowid = ?
  Stmt find;      // SELECT rowid ... WHERE NUMERO = ?, prepared on the first find
  Stmt erase;     // DELETE ... WHERE rowid = ?
  std::map<std::string, Stmt, std::less<>> writes;  // UPDATE/INSERT texts met so far, prepared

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
    sqlite3_stmt* s = read_row.get();
    ResetOnExit reset(s);
    sqlite3_bind_int64(s, 1, keys[static_cast<std::size_t>(pos)]);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) throw StoreError("the current row of " + table + " is no longer in the file");
    if (rc != SQLITE_ROW) fail(handle(), "cannot read a row of " + table);
    row.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) row[i] = column_value(s, static_cast<int>(i));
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
  impl->read_row = prepare(h, "SELECT * FROM " + impl->table + " WHERE rowid = ?1");
  const int n = sqlite3_column_count(impl->read_row.get());
  for (int i = 0; i < n; ++i) impl->columns.emplace_back(sqlite3_column_name(impl->read_row.get(), i));
  impl->erase = prepare(h, "DELETE FROM " + impl->table + " WHERE rowid = ?1");

  Stmt keys = prepare(h, keyset_sql);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(keys.get())) == SQLITE_ROW) impl->keys.push_back(sqlite3_column_int64(keys.get(), 0));
  if (rc != SQLITE_DONE) fail(h, "cannot read the rows of " + impl->table);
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
  if (!c.find) c.find = prepare(c.handle(), "SELECT rowid FROM " + c.table + " WHERE " + quote_name("NUMERO") + " = ?1");
  std::optional<std::size_t> best;
  {
    sqlite3_stmt* s = c.find.get();
    ResetOnExit reset(s);
    sqlite3_bind_int64(s, 1, *number);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto at = c.position_of(sqlite3_column_int64(s, 0));
      if (at && !c.deleted[*at] && (!best || *at < *best)) best = at;
    }
    if (rc != SQLITE_DONE) fail(c.handle(), "cannot search " + c.table);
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
    Stmt& s = c.writes[sql];
    if (!s) s = prepare(h, sql);
    sqlite3_reset(s.get());
    sqlite3_clear_bindings(s.get());
    for (std::size_t k = 0; k < changed.size(); ++k) bind_value(h, s.get(), static_cast<int>(k + 1), c.staged[changed[k]]);
    if (c.mode == Impl::Mode::edit) {
      sqlite3_bind_int64(s.get(), static_cast<int>(changed.size() + 1), c.keys[static_cast<std::size_t>(c.pos)]);
    }
    const int rc = sqlite3_step(s.get());
    sqlite3_reset(s.get());
    if (rc != SQLITE_DONE) fail(h, "cannot write a row of " + c.table);
    if (c.mode == Impl::Mode::edit && sqlite3_changes(h) == 0) {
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
  sqlite3_stmt* s = c.erase.get();
  {
    ResetOnExit reset(s);
    sqlite3_bind_int64(s, 1, c.keys[static_cast<std::size_t>(c.pos)]);
    if (sqlite3_step(s) != SQLITE_DONE) fail(c.handle(), "cannot delete a row of " + c.table);
  }
  if (sqlite3_changes(c.handle()) == 0) throw StoreError("the current row of " + c.table + " is no longer in the file");
  c.deleted[static_cast<std::size_t>(c.pos)] = 1;
  --c.live;
  c.row_loaded = false;
}

void Cursor::close() {
  open_impl();
  impl_.reset();
}

}  // namespace ql

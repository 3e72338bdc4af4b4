#include "platform/store.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/store_sql.h"

namespace ql {

using store_sql::table_name_in_file;
using store_sql::trim;

namespace {

std::optional<double> parse_number(std::string_view text) {
  const std::string_view s = trim(text);
  if (s.empty()) return std::nullopt;
  double d = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || end != s.data() + s.size() || std::isnan(d)) return std::nullopt;
  return d;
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

// A connection to file, opened by its path or by an SQLite URI for it. Only the game's one
// thread uses a connection, so SQLite takes no lock of its own around each call.
std::shared_ptr<sqlite3> connect(const std::filesystem::path& file, int flags, const std::string& uri = {}) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(uri.empty() ? file.c_str() : uri.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  std::shared_ptr<sqlite3> db(raw, sqlite3_close_v2);
  if (rc != SQLITE_OK)
    throw StoreError("store " + file.string() +
                     ": cannot be opened: " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 2000);
  return db;
}

// The tables of the file. Reading the schema is what finds out that a file is not a database.
int64_t count_tables(sqlite3* db, const std::filesystem::path& file) {
  const int rc = sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw StoreError("store " + file.string() + ": cannot be read: " + sqlite3_errmsg(db));
  SqlStatement tables(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
  tables.step();
  return tables.column_int(0);
}

// The file as an SQLite URI, every byte but the plain ones written %XX.
std::string file_uri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char ch : std::filesystem::absolute(file).string()) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += ch;
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// A read-only connection that has read the schema. A file with no log or journal beside it is
// complete in itself and is read as unchanging, so a reader makes no log files beside it that
// it could not fold away again. A writer that died mid-write in the old journal mode leaves a
// journal no reader may play back; one read through a writable connection plays it back, which
// gives the file back what it held before that write.
std::shared_ptr<sqlite3> connect_read_only(const std::filesystem::path& file) {
  std::error_code ec;
  const bool alone =
      !std::filesystem::exists(file.string() + "-wal", ec) && !std::filesystem::exists(file.string() + "-journal", ec);
  auto db = alone ? connect(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, file_uri(file) + "?immutable=1")
                  : connect(file, SQLITE_OPEN_READONLY);
  if (sqlite3_exec(db.get(), "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK &&
      sqlite3_extended_errcode(db.get()) == SQLITE_READONLY_ROLLBACK) {
    db.reset();
    count_tables(connect(file, SQLITE_OPEN_READWRITE).get(), file);
    db = connect(file, SQLITE_OPEN_READONLY);
  }
  count_tables(db.get(), file);
  return db;
}

// Every commit durable, and write-ahead logging: a durable commit costs one sync instead of
// several. The mode stays with the file; the log and its index (-wal, -shm) lie beside it only
// while it is open, and the last connection to close folds the log back in. Should the switch
// fail (another connection busy in the old mode), the store works on in the old mode.
void prepare_for_writing(sqlite3* db) {
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, Access access) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw StoreError("store " + file.string() + ": file not found");
  // Judged through a connection that cannot write: a file that is no database stays untouched.
  auto db = connect_read_only(file);
  if (access == Access::write) {
    db.reset();
    db = connect(file, SQLITE_OPEN_READWRITE);
    count_tables(db.get(), file);
    prepare_for_writing(db.get());
  }
  return std::unique_ptr<Store>(new Store(std::move(db), file));
}

std::unique_ptr<Store> Store::create(const std::filesystem::path& file) {
  auto db = connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  count_tables(db.get(), file);
  prepare_for_writing(db.get());
  return std::unique_ptr<Store>(new Store(std::move(db), file));
}

void Store::build(const std::filesystem::path& file, const std::function<void(Store&)>& fill) {
  // One name, so what an interrupted build left is cleared by the next one.
  const std::string temp = file.string() + ".building";
  const auto clear = [&temp] {
    std::error_code ignored;
    for (const char* part : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(temp + part, ignored);
  };
  clear();
  try {
    // Closed before the rename: closing folds the store's log back into the file.
    fill(*create(temp));
    std::filesystem::rename(temp, file);
  } catch (...) {
    clear();
    throw;
  }
}

Store::~Store() = default;

bool Store::has_table(std::string_view table) const { return table_name_in_file(db_.get(), table).has_value(); }

int64_t Store::table_count() const { return count_tables(db_.get(), path_); }

void Store::exec(std::string_view sql) {
  const std::string text(sql);
  char* msg = nullptr;
  if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    std::string why = msg ? msg : sqlite3_errmsg(db_.get());
    sqlite3_free(msg);
    throw StoreError("store " + path_.string() + ": \"" + text + "\" failed: " + why);
  }
}

SqlStatement& Store::statement(const std::string& sql) {
  const auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  return statements_.emplace(sql, SqlStatement(db_.get(), sql)).first->second;
}

int64_t Store::outside_version() {
  SqlStatement& version = statement("PRAGMA data_version");
  SqlStatement::Run run(version);
  version.step();
  return version.column_int(0);
}

void Store::run(Control what) {
  static constexpr const char* kSql[] = {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
  auto& stmt = control_[what];
  if (!stmt) stmt = SqlStatement(db_.get(), kSql[what]);
  stmt.run();
}

}  // namespace ql

// The record store: the game's .OCX files are SQLite databases. A Cursor walks the rows of a
// table (or of the one scoreboard query) that existed when it was opened, as a keyset, and
// writes edits and deletes straight to the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql_statement.h"

namespace ql {

// Conversions a caller asks for; each throws StoreError when the value does not convert
// (null, text that is not a number, a number out of the 16-bit range).
std::string value_text(const Value& v);
int16_t value_int16(const Value& v);
double value_double(const Value& v);

class Cursor;

class Store {
 public:
  enum class Access { write, read_only };
  // Opens an existing file; throws StoreError when it is missing or is not a database. The file
  // is judged through a read-only connection first, so a file that is refused is never written.
  // For writing, the store is then switched to its durable journal mode. A read-only store
  // never writes, so a caller can judge a file's content before anything changes it; it is for
  // files no one writes while it is open.
  static std::unique_ptr<Store> open(const std::filesystem::path& file, Access access = Access::write);
  // Creates (or opens) a file for writing; used by the tools that make stores.
  static std::unique_ptr<Store> create(const std::filesystem::path& file);
  // Makes a store whole: fill writes it in a new file beside `file`, which is then renamed over
  // it, so an interruption at any moment leaves the old file (or none) or the whole new one.
  static void build(const std::filesystem::path& file, const std::function<void(Store&)>& fill);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool has_table(std::string_view table) const;
  int64_t table_count() const;

  // An updatable cursor over a table, on its first row (or before-first and past-end when empty).
  std::unique_ptr<Cursor> open_table(std::string_view table);
  // An updatable cursor over the scoreboard query "SELECT * FROM PLACAR  ORDER BY PONTOS".
  // Any other query text is refused with StoreError.
  std::unique_ptr<Cursor> open_query(std::string_view query);

  // Statements with no result and no outside input (table definitions in the tools).
  void exec(std::string_view sql);
  // The statement for sql, prepared on its first use and kept for the store's life, so a text
  // the game runs every game is parsed once. A caller resets it when done (run, or a Run guard).
  SqlStatement& statement(const std::string& sql);
  // Runs fn inside one transaction; rolls back and rethrows on an exception.
  template <class Fn>
  void transaction(Fn&& fn) {
    run(Control::begin);
    try {
      fn();
    } catch (...) {
      run(Control::rollback);
      throw;
    }
    run(Control::commit);
  }

  // A number that changes whenever another connection has committed a change to the file since
  // the last call on this one (SQLite's data_version): what was read from it may be stale.
  int64_t outside_version();

  sqlite3* handle() const { return db_.get(); }
  // Tells this store's connection apart from every other one, even one opened later at the
  // same address: compare with owner_before.
  std::weak_ptr<const void> identity() const { return db_; }

 private:
  Store(std::shared_ptr<sqlite3> db, std::filesystem::path path) : db_(std::move(db)), path_(std::move(path)) {}
  // Transaction control, prepared once: a game makes one transaction per question.
  enum Control { begin, commit, rollback };
  void run(Control what);

  // Shared with the cursors, so the connection closes when the last of them goes.
  std::shared_ptr<sqlite3> db_;
  std::filesystem::path path_;
  SqlStatement control_[3];                                      // finalised before the connection goes
  std::map<std::string, SqlStatement, std::less<>> statements_;  // by their text
};

class Cursor {
 public:
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  bool bof() const;  // before-first
  bool eof() const;  // past-end
  void move_first();
  void move_next();
  void move_last();
  void move_previous();

  // Criteria "numero = <whole number>" (blanks and letter case free); any other form throws
  // StoreError naming it. Moves to the first matching row, or sets no_match and leaves the
  // current row where it was.
  void find_first(std::string_view criteria);
  bool no_match() const;

  void edit();     // the current row becomes writable
  void add_new();  // a new empty row becomes writable
  // Field names match without regard to case. get reads the staged value while editing.
  Value get(std::string_view field) const;
  std::string get_text(std::string_view field) const { return value_text(get(field)); }
  int16_t get_int16(std::string_view field) const { return value_int16(get(field)); }
  double get_double(std::string_view field) const { return value_double(get(field)); }
  void set(std::string_view field, Value value);
  void update();  // stores the staged row in the file at once
  void remove();  // deletes the current row; it stays current until the next move
  void close();   // releases the cursor; any later call throws StoreError

  std::size_t size() const;  // rows in the keyset, deleted ones included

 private:
  friend class Store;
  struct Impl;
  explicit Cursor(std::unique_ptr<Impl> impl);
  Impl& open_impl() const;  // throws once the cursor is closed
  std::unique_ptr<Impl> impl_;
  bool no_match_ = false;
};

}  // namespace ql

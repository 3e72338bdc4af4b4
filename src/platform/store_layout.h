// What a store file holds, declared once by the units that own its tables, and the one step that
// makes a file written by any version of the game current: a missing table is made, a missing
// column is added with its default, and whatever the game does not know (a column, a table, a
// row) is kept.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"

namespace ql {

struct StoredColumn {
  std::string_view name;
  std::string_view type;  // "INTEGER", "REAL" or "TEXT"
  // The SQL value rows made before the column existed get ("0", "'N'", "NULL"). Empty: the
  // column cannot be made up (a question's text), and a table without it is refused.
  std::string_view fill = "NULL";
  std::string_view extra = {};  // further words when the table is made ("PRIMARY KEY")
};

struct StoredTable {
  std::string_view name;
  std::span<const StoredColumn> columns;
  // Made with one row of the columns' defaults (a settings row).
  bool one_row = false;
  // The table comes with the file (the questions) and cannot be made up: a file without it is
  // refused.
  bool comes_with_file = false;
  // Further statements run once the table is made (its indexes).
  std::span<const std::string_view> after_create = {};
};

// A change to what a file holds that adding tables and columns does not make: it runs once, for
// a file recorded below `version`, after the missing tables and columns are made and in the
// same transaction. It may throw StoreError, which leaves the file as it was.
struct StoreConversion {
  int version;
  void (*run)(Store& store);
};

struct StoreLayout {
  std::string_view file;  // "PARAM.OCX", for messages
  // The layout's version, recorded in the file (PRAGMA user_version) once it is current. Raise
  // it whenever a table or a column is added, or a conversion step.
  int version = 1;
  std::vector<const StoredTable*> tables;
  // In the order they run, each of a version above the last's, none above `version`.
  std::span<const StoreConversion> conversions = {};
};

// Makes every table of the layout in a new, empty store.
void create_tables(Store& store, const StoreLayout& layout);

// Brings the store up to the layout in one transaction (its missing tables and columns, then the
// conversions of the versions after the one it recorded) and records the version; a store that
// is current already is not written. A store recorded by a newer version of the game is used as it
// is when it has every table and column of the layout. Throws StoreError naming the file and what
// it lacks when a table or column cannot be made up (or the store is newer and lacks one); the
// store is then left as it was.
void make_current(Store& store, const StoreLayout& layout);

// Throws the StoreError make_current would throw, reading only: a file is judged through a
// connection that cannot write before one that can opens it (which may switch its journal mode,
// rewriting its header), so a refused file stays byte for byte as it was.
void judge_layout(Store& store, const StoreLayout& layout);

// What the store lacks of the layout and cannot be made up ("no table QUESTOES", "no field certa
// in table QUESTOES"), empty when nothing; reads only.
std::string missing_parts(Store& store, const StoreLayout& layout, bool also_made_up = false);

// The version recorded in the store (0 for a file no version recorded).
int store_version(Store& store);

}  // namespace ql

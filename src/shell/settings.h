// The player's settings: one record (Settings, held in the shared record) and one table of rows
// (kSettingRows) that reads each setting from PARAM.OCX, writes it back, and gives the command
// line its option and --help its line.
//
// Adding a setting: a field in Settings with its default, a row in kSettingRows (its table,
// column and type; the stored tables are declared from these rows, so its column is added to
// every player's file at the next start, once PARAM.OCX's version is raised), and its line in
// the README.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/store.h"
#include "platform/store_layout.h"

namespace ql {

struct Module1;

// Each setting's default is written here alone: the stored columns take theirs from it.
struct Settings {
  std::string silent = "N";    // "N": sounds on; "S": off (SOM: 0 on, any other number off)
  int16_t button_effect = 86;  // effect of the menu and rules buttons and answer labels
  bool muted = false;          // every sound silenced, voices and spoken questions too (M, --mute)
  bool quick_pace = false;     // the shortened waits for players who know the show (T, --pace)
  std::string pack;            // the chosen question pack; empty: none chosen yet (the standard one)
  bool read_answers = false;   // the answers read after the question, help results spoken (A, --read-answers)
};

struct SettingRow {
  std::string_view table;  // PARAMETROS or AJUSTES
  std::string_view column;
  std::string_view type;  // the column's: "INTEGER" or "TEXT"
  // The value stored for the setting, and the setting from a stored value (false: the value is
  // not one the setting takes, and the record keeps what it had).
  Value (*stored)(const Settings&);
  bool (*read)(const Value&, Settings&);
  // On the command line: the option ("--sound"; empty for none), the value's name in --help
  // (empty: the option takes no value), what the value must be, and the help's words ('\n'
  // starts a continuation line).
  std::string_view option;
  std::string_view value;
  std::string_view needs;
  std::string_view help;
  // Takes the option's value (empty when it takes none); false when the option refuses it.
  bool (*take)(std::string_view, Settings&);
};

extern const std::array<SettingRow, 6> kSettingRows;
inline constexpr std::string_view kPackSetting = "PACOTE";
// The row of a column; a wrong name is a programming error (std::logic_error).
const SettingRow& setting_row(std::string_view column);

// Why `name` cannot name a pack folder, or empty when it can: a plain name of letters, digits,
// '-', '_' and '.', not starting with '.', at most 64 letters.
std::string pack_name_problem(std::string_view name);

// The settings asked for on the command line: written to PARAM.OCX at start-up, and in force
// for the run even when they cannot be kept.
struct SettingsChange {
  Settings values;
  std::vector<const SettingRow*> given;
  bool asked(std::string_view column) const;
};

// PARAMETROS (SOM, EFEITO_BOTOES) and AJUSTES (MUDO, RITMO_RAPIDO, PACOTE, LER_RESPOSTAS) as
// PARAM.OCX keeps them, declared from kSettingRows, each column with the default Settings'
// value, and each table made with one row of defaults.
const StoredTable& settings_table();
const StoredTable& choices_table();

// Every setting from its table's first row; a setting that cannot be read keeps its default
// (reported, except for a table an older file does not have yet). A store of none: the defaults.
Settings read_settings(Store* store);
// Writes the rows' settings, each to its table's first row (made when the table has none).
// Throws StoreError when a table cannot be written.
void write_settings(Store& store, const Settings& settings, std::span<const SettingRow* const> rows);
// The asked settings over `settings`.
void apply(const SettingsChange& change, Settings& settings);

// Keeps every setting of `m` for the next run, in its settings store. A store that cannot take
// them is reported on standard error; the settings still hold for this run.
void remember_settings(const Module1& m);

// The small mark in a corner of every screen while the sounds are muted; nothing otherwise.
std::optional<Control> muted_mark_control(const Module1& m);

}  // namespace ql

#include "shell/settings.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/report.h"
#include "platform/store_sql.h"
#include "shell/module1.h"

namespace ql {

namespace {

constexpr std::string_view kSettingsTable = "PARAMETROS";
constexpr std::string_view kChoicesTable = "AJUSTES";

// A stored value as SQL, for a column's default.
std::string sql_literal(const Value& v) {
  if (const auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (const auto* text = std::get_if<std::string>(&v)) {
    std::string out = "'";
    for (const char c : *text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  }
  if (std::holds_alternative<std::monostate>(v)) return "NULL";
  throw std::logic_error("a setting is stored as a whole number or a text");
}

// One settings table as its rows in kSettingRows declare it, with one row of defaults.
class SettingsTable {
 public:
  explicit SettingsTable(std::string_view name) {
    for (const SettingRow& r : kSettingRows)
      if (r.table == name) fills_.push_back(sql_literal(r.stored(Settings{})));
    std::size_t i = 0;
    for (const SettingRow& r : kSettingRows)
      if (r.table == name) columns_.push_back({r.column, r.type, fills_[i++]});
    table_ = StoredTable{name, columns_, true};
  }
  const StoredTable& table() const { return table_; }

 private:
  std::vector<std::string> fills_;  // the columns' defaults, which columns_ views
  std::vector<StoredColumn> columns_;
  StoredTable table_;
};

Value flag_value(bool on) { return Value{int64_t{on ? 1 : 0}}; }
// A stored flag: a number, not 0; nothing stored is off.
bool read_flag(const Value& v, bool& flag) {
  flag = !std::holds_alternative<std::monostate>(v) && value_double(v) != 0;
  return true;
}

bool on_off(std::string_view v, bool& on) {
  if (v != "on" && v != "off") return false;
  on = v == "on";
  return true;
}

}  // namespace

std::string pack_name_problem(std::string_view name) {
  constexpr std::size_t kLongest = 64;
  if (name.empty()) return "a pack needs a name";
  if (name.size() > kLongest) return "a pack name has at most 64 letters";
  if (name.front() == '.') return "a pack name cannot start with '.'";
  for (const char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!plain) return "a pack name is made of letters, digits, '-', '_' and '.' only";
  }
  return {};
}

const std::array<SettingRow, 6> kSettingRows{{
    {kChoicesTable, kPackSetting, "TEXT", [](const Settings& s) { return s.pack.empty() ? Value{} : Value{s.pack}; },
     [](const Value& v, Settings& s) {
       s.pack = std::holds_alternative<std::monostate>(v) ? std::string() : value_text(v);
       return true;
     },
     "--pack", "NAME", "a pack's folder name (letters, digits, '-', '_', '.')",
     "play the question pack NAME, made with quizladder-bank import (kept for the\n"
     "next games too; Q on the menu switches to the next pack)",
     [](std::string_view v, Settings& s) {
       if (!pack_name_problem(v).empty()) return false;
       s.pack = std::string(v);
       return true;
     }},
    // SOM 0 is sounds on; any other number, sounds off; one that cannot be read, sounds on.
    {kSettingsTable, "SOM", "INTEGER", [](const Settings& s) { return Value{int64_t{s.silent == "N" ? 0 : -1}}; },
     [](const Value& v, Settings& s) {
       s.silent = value_double(v) == 0 ? "N" : "S";
       return true;
     },
     "--sound", "on|off", "on or off", "switch the game's sounds on or off (kept for the next games too)",
     [](std::string_view v, Settings& s) {
       bool on = true;
       if (!on_off(v, on)) return false;
       s.silent = on ? "N" : "S";
       return true;
     }},
    {kSettingsTable, "EFEITO_BOTOES", "INTEGER", [](const Settings& s) { return Value{int64_t{s.button_effect}}; },
     [](const Value& v, Settings& s) {
       s.button_effect = value_int16(v);
       return true;
     },
     "", "", "", "", nullptr},
    {kChoicesTable, "MUDO", "INTEGER", [](const Settings& s) { return flag_value(s.muted); },
     [](const Value& v, Settings& s) { return read_flag(v, s.muted); }, "--mute", "", "",
     "silence every sound, voices and spoken questions too (kept for the next\n"
     "games; M on any screen but the name entry mutes and unmutes)",
     [](std::string_view, Settings& s) { return s.muted = true; }},
    {kChoicesTable, "RITMO_RAPIDO", "INTEGER", [](const Settings& s) { return flag_value(s.quick_pace); },
     [](const Value& v, Settings& s) { return read_flag(v, s.quick_pace); }, "--pace", "show|quick", "show or quick",
     "the show's pace, or a quick one: a click or Enter skips the prize\n"
     "announcement, shorter waits after a right answer and on the winnings\n"
     "(kept for the next games too; T on the menu switches)",
     [](std::string_view v, Settings& s) {
       if (v != "show" && v != "quick") return false;
       s.quick_pace = v == "quick";
       return true;
     }},
    {kChoicesTable, "LER_RESPOSTAS", "INTEGER", [](const Settings& s) { return flag_value(s.read_answers); },
     [](const Value& v, Settings& s) { return read_flag(v, s.read_answers); }, "--read-answers", "", "",
     "read the four answers aloud after each question, and speak what the\n"
     "guests and the audience's placards say (kept for the next games;\n"
     "A on the menu switches)",
     [](std::string_view, Settings& s) { return s.read_answers = true; }},
}};

const SettingRow& setting_row(std::string_view column) {
  for (const SettingRow& r : kSettingRows)
    if (r.column == column) return r;
  throw std::logic_error("no setting " + std::string(column));
}

bool SettingsChange::asked(std::string_view column) const {
  return std::any_of(given.begin(), given.end(), [&](const SettingRow* r) { return r->column == column; });
}

const StoredTable& settings_table() {
  static const SettingsTable table(kSettingsTable);
  return table.table();
}

const StoredTable& choices_table() {
  static const SettingsTable table(kChoicesTable);
  return table.table();
}

Settings read_settings(Store* store) {
  Settings s;
  if (!store) return s;
  for (const std::string_view table : {kSettingsTable, kChoicesTable}) {
    // A file the game could not bring up to date (a read-only one) may lack the table.
    if (!store->has_table(table)) continue;
    try {
      auto row = store->open_table(table);
      if (row->eof()) continue;
      for (const SettingRow& r : kSettingRows) {
        if (r.table != table) continue;
        try {
          const Settings before = s;
          if (!r.read(row->get(r.column), s)) s = before;
        } catch (const StoreError& e) {
          report_error("the setting " + std::string(r.column) + " cannot be read; its default is used", e);
        }
      }
    } catch (const StoreError& e) {
      report_error("the settings in " + std::string(table) + " cannot be read; their defaults are used", e);
    }
  }
  return s;
}

void write_settings(Store& store, const Settings& settings, std::span<const SettingRow* const> rows) {
  store.transaction([&] {
    for (const std::string_view table : {kSettingsTable, kChoicesTable}) {
      std::vector<const SettingRow*> mine;
      for (const SettingRow* r : rows)
        if (r->table == table) mine.push_back(r);
      if (mine.empty()) continue;
      auto row = store.open_table(table);
      if (row->eof()) {
        row->add_new();
      } else {
        row->edit();
      }
      for (const SettingRow* r : mine) row->set(r->column, r->stored(settings));
      row->update();
    }
  });
}

void apply(const SettingsChange& change, Settings& settings) {
  for (const SettingRow* r : change.given) {
    // Through the stored value, so a setting is taken over whole, whichever fields it keeps.
    r->read(r->stored(change.values), settings);
  }
}

void remember_settings(const Module1& m) {
  if (!m.param_db) return;
  std::vector<const SettingRow*> all;
  for (const SettingRow& r : kSettingRows) all.push_back(&r);
  try {
    write_settings(*m.param_db, m.settings, all);
  } catch (const std::exception& e) {
    report_error("the settings cannot be kept for the next game", e);
  }
}

std::optional<Control> muted_mark_control(const Module1& m) {
  if (!m.settings.muted) return std::nullopt;
  return Control{.kind = ControlKind::Label,
                 .name = "muted_mark",
                 .rect = {kScreenWidth - 74, 2, 72, 16},
                 .click_through = true,
                 .caption = std::string((*m.language)(Word::muted_mark)),
                 .font = {"Arial", 8.25, true},
                 .fore = colors::kWhite,
                 .back = colors::kDarkRed,
                 .transparent = false,
                 .align = Align::Center};
}

}  // namespace ql

#include "shell/preferences.h"

#include <array>
#include <cstdio>

namespace ql {

namespace {

constexpr std::string_view kTable = "AJUSTES";
constexpr std::array<StoredColumn, 2> kColumns{{{"MUDO", "INTEGER", "0"}, {"RITMO_RAPIDO", "INTEGER", "0"}}};
constexpr StoredTable kChoices{kTable, kColumns, true};

bool flag(const Cursor& row, std::string_view field) {
  const Value v = row.get(field);
  return !std::holds_alternative<std::monostate>(v) && value_double(v) != 0;
}

}  // namespace

const StoredTable& choices_table() { return kChoices; }

Preferences read_preferences(Store* store) {
  Preferences p;
  if (!store) return p;
  try {
    if (!store->has_table(kTable)) return p;
    auto row = store->open_table(kTable);
    if (row->eof()) return p;
    p.muted = flag(*row, "MUDO");
    p.quick_pace = flag(*row, "RITMO_RAPIDO");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quizladder: the mute and pace choices cannot be read (%s); playing unmuted at the usual pace\n",
                 e.what());
    return Preferences{};
  }
  return p;
}

void write_preferences(Store& store, const Preferences& p) {
  auto row = store.open_table(kTable);
  if (row->eof()) {
    row->add_new();
  } else {
    row->edit();
  }
  row->set("MUDO", Value{int64_t{p.muted ? 1 : 0}});
  row->set("RITMO_RAPIDO", Value{int64_t{p.quick_pace ? 1 : 0}});
  row->update();
}

void remember_preferences(const Module1& m) {
  if (!m.param_db) return;
  try {
    write_preferences(*m.param_db, Preferences{m.muted, m.quick_pace});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quizladder: the mute and pace choices cannot be kept for the next game: %s\n", e.what());
  }
}

std::optional<Control> muted_mark_control(const Module1& m) {
  if (!m.muted) return std::nullopt;
  return Control{.kind = ControlKind::Label, .name = "muted_mark", .rect = {kScreenWidth - 74, 2, 72, 16},
                 .click_through = true, .caption = "MUTED (M)", .font = {"Arial", 8.25, true},
                 .fore = colors::kWhite, .back = colors::kDarkRed, .transparent = false, .align = Align::Center};
}

}  // namespace ql

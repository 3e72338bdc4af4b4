// The player's own choices beside the sound setting: the mute (M, --mute) and the pace (the
// menu's pace key, --pace). They are kept in a one-row table of PARAM.OCX, AJUSTES; a store
// without it plays unmuted at the show's pace, and the table is added the first time a choice
// is written.
#pragma once

#include <optional>

#include "platform/controls.h"
#include "platform/store.h"
#include "platform/store_layout.h"
#include "shell/module1.h"

namespace ql {

struct Preferences {
  bool muted = false;       // every sound silenced, voices and spoken questions too
  bool quick_pace = false;  // the shortened waits for players who know the show
};

// What the store holds; the defaults when it has no table or the row cannot be read (reported).
Preferences read_preferences(Store* store);
// AJUSTES as PARAM.OCX keeps it: MUDO, RITMO_RAPIDO (0 or 1), made with one row.
const StoredTable& choices_table();

// Writes both choices to the store's one row; throws StoreError when it cannot.
void write_preferences(Store& store, const Preferences& p);

// Keeps the mute and the pace of `m` for the next run, in its settings store. A store that
// cannot take them is reported on standard error; the choices still hold for this run.
void remember_preferences(const Module1& m);

// The small mark in a corner of every screen while the sounds are muted; nothing otherwise.
std::optional<Control> muted_mark_control(const Module1& m);

}  // namespace ql

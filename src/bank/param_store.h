// PARAM.OCX as this version of the game keeps it: the settings (PARAMETROS, AJUSTES), the
// scoreboard (PLACAR) and the player statistics (STATS, STATS_GAMES). Each table is declared by
// the unit that owns it; start-up makes the player's file current with this layout.
#pragma once

#include "platform/store_layout.h"

namespace ql {

// Raise the version whenever a table or a column is added to one of the tables, or a conversion
// step (kConversions in param_store.cpp).
const StoreLayout& param_layout();

}  // namespace ql

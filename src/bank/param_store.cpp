#include "bank/param_store.h"

#include <array>

#include "bank/packs.h"
#include "bank/scoreboard.h"
#include "bank/stats.h"
#include "shell/game_facts.h"
#include "shell/settings.h"

namespace ql {

namespace {

// Version 3 moved the pack chosen in packs/.chosen into the settings.
constexpr std::array<StoreConversion, 1> kConversions{{{3, move_chosen_pack}}};

}  // namespace

const StoreLayout& param_layout() {
  static const StoreLayout layout{
      kParamFile,
      3,
      {&settings_table(), &choices_table(), &scoreboard_table(), &stats_table(), &stats_games_table()},
      kConversions};
  return layout;
}

}  // namespace ql

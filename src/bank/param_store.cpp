#include "bank/param_store.h"

#include "bank/scoreboard.h"
#include "bank/stats.h"
#include "shell/settings.h"

namespace ql {

const StoreLayout& param_layout() {
  static const StoreLayout layout{
      "PARAM.OCX", 2, {&settings_table(), &choices_table(), &scoreboard_table(), &stats_table(), &stats_games_table()}};
  return layout;
}

}  // namespace ql

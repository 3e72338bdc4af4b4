// ESTAT: the players' statistics, reached from the menu. It shows the figures of the player whose
// name was typed last (else of the best player), and the arrows (or Left and Right) go through
// every stored player, best first: the figures as lines, the rungs reached in the
// last games as bars, and the share of right answers in each class. Esc or the menu button goes
// back. It only reads the store: nothing here changes a game.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bank/stats.h"
#include "shell/screen.h"

namespace ql {

class ESTAT final : public Screen {
 public:
  explicit ESTAT(Context& ctx);
  void on_activate() override;
  void on_click(Control& c) override;
  std::span<const KeyBinding> keys() const override;
  std::span<const FocusEntry> focus_order() const override;

 private:
  void show_player();
  void show(const PlayerStats& stats);
  void show_chart(const PlayerStats& stats);
  void show_rates(const PlayerStats& stats);

  std::vector<std::string> players_;  // every stored player, best first
  std::size_t at_ = 0;                // the one on show
  bool unreadable_ = false;           // the list of players could not be read
};

}  // namespace ql

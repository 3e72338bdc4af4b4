// ESTAT: the player's statistics, reached from the menu. It shows the figures of the player whose
// name was typed last (else of the best player): the figures as lines, the rungs reached in the
// last games as bars, and the share of right answers in each class. Esc or the menu button goes
// back. It only reads the store: nothing here changes a game.
#pragma once

#include <optional>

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
  // The figures of the player to show; nothing when no game is kept (or the store failed,
  // which is reported).
  std::optional<PlayerStats> figures();
  void show(const PlayerStats& stats);
  void show_chart(const PlayerStats& stats);
  void show_rates(const PlayerStats& stats);
};

}  // namespace ql

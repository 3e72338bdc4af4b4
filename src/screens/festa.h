// FESTA: the party table ("festa", party), once every climb has ended: each player's place (ties
// share it), name in their colour, rung, prize and how the climb ended, and the winner's line.
// Enter, Esc, a click on MENU or a pad's A go back to the menu; the party is over.
#pragma once

#include "shell/screen.h"

namespace ql {

class FESTA final : public Screen {
 public:
  explicit FESTA(Context& ctx);
  void on_activate() override;
  void on_click(Control& c) override;
  std::span<const KeyBinding> keys() const override;
  std::span<const FocusEntry> focus_order() const override;
};

}  // namespace ql

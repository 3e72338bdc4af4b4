// PLACAR: the scoreboard before every game. It keeps the ten best rows of the table PLACAR
// (lower rows are deleted), reveals them one by one with clicks, lets the player clear the
// table after a yes/no question, and starts the game on ENTRAR; Esc goes back to the name entry.
#pragma once

#include "shell/screen.h"

namespace ql {

class PLACAR final : public Screen {
 public:
  // The reveal: the bar's steps go by quickly, then the rows one by one, so the first row shows
  // within a second of the screen.
  static constexpr int64_t kBarPaceMs = 50;
  static constexpr int64_t kRevealPaceMs = 120;

  explicit PLACAR(Context& ctx);
  void on_activate() override { load_board(); }
  void on_click(Control& c) override;
  void on_key(const Input& in) override;  // Esc: back to the name entry
  std::span<const KeyBinding> keys() const override;
  std::span<const FocusEntry> focus_order() const override;
  void on_timer(Timer& t) override;
  std::optional<int64_t> next_wake() const override;
  std::vector<std::string> pictures_used() const override;

  static const std::array<Step<PLACAR>, 1> kSteps;

 private:
  void load_board();
  void reveal();
  void show_panel(bool shown);
  void step_entrar();

  Timer timergeral_;  // TIMERGERAL
  // Where the reveal is: its beats 0..9 click, the next show a row each; nothing once it is over.
  std::optional<int> reveal_at_;
  int64_t next_reveal_ms_ = 0;
};

}  // namespace ql

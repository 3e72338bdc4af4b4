// A stand-in for the main menu until the front screens are built: it rescans the question
// ranges and starts the next game (player "PLAYER") on a click; Escape ends the program.
#pragma once

#include "shell/screen.h"

namespace ql {

// Resets the current game in the shared record for a new game by `name`.
void start_new_game(Module1& m, const std::string& name);

class TelapriStandIn final : public Screen {
 public:
  explicit TelapriStandIn(Context& ctx);
  void on_activate() override;
  void on_click(Control&) override { play_next(); }
  void on_mouse_down(const Input&) override { play_next(); }
  void on_key(const Input& in) override;  // Escape leaves the game

 private:
  void play_next();
};

}  // namespace ql

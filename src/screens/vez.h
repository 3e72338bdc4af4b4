// VEZ: the turn banner of a party ("vez", turn). It names the player whose turn it is in their
// colour, says where their climb stands and what everyone has won so far, and goes on to the
// prize announcement after a short wait, or at once with Enter, a click on PLAY or a pad's A.
// Esc (a pad's B) asks whether to end the party; yes stores every climb begun as a stop.
#pragma once

#include "shell/scheduler.h"
#include "shell/screen.h"

namespace ql {

class VEZ final : public Screen {
 public:
  explicit VEZ(Context& ctx);
  void on_activate() override;
  void on_timer(Timer& t) override;
  void on_click(Control& c) override;
  std::span<const KeyBinding> keys() const override;
  std::span<const FocusEntry> focus_order() const override;
  std::optional<int64_t> next_wake() const override;

  static const std::array<Step<VEZ>, 1> kSteps;

 private:
  void show_standings();
  void play_turn();
  void ask_end(bool asking);
  void end_party();

  Timer timergeral_;  // TIMERGERAL
};

}  // namespace ql

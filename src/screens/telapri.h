// TELAPRI: the main menu. Each activation plays the theme and rescans the question ranges; a
// click on play, rules or exit shows the button's pressed picture and, one second later, leads
// to the name entry, the rules pages or the farewell. The last click decides.
#pragma once

#include "shell/screen.h"

namespace ql {

class TELAPRI final : public Screen {
 public:
  explicit TELAPRI(Context& ctx);
  void on_load() override;
  void on_activate() override;
  void on_click(Control& c) override;
  std::span<const KeyBinding> keys() const override;
  void on_timer(Timer& t) override;
  std::optional<int64_t> next_wake() const override;
  std::vector<std::string> pictures_used() const override;

  static const std::array<Step<TELAPRI>, 3> kSteps;

 private:
  void step_jogar();
  void step_regras();
  void step_sair();
  void show_pack();
  void show_pace();

  Timer timergeral_;  // TimerGeral
};

}  // namespace ql

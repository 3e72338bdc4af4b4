// TREGRAS: the rules of the game on six pages, with exit, previous and next buttons. A pressed
// button shows its pressed picture; a short pause later a page button takes its normal look
// again, once, and the screen waits for the next click.
#pragma once

#include "shell/screen.h"

namespace ql {

class TREGRAS final : public Screen {
 public:
  explicit TREGRAS(Context& ctx);
  void on_activate() override;
  void on_click(Control& c) override;
  std::span<const KeyBinding> keys() const override;
  std::span<const FocusEntry> focus_order() const override;
  void on_timer(Timer& t) override;
  std::optional<int64_t> next_wake() const override;
  std::vector<std::string> pictures_used() const override;

  int page() const { return rules_page_; }

  static const std::array<Step<TREGRAS>, 3> kSteps;

 private:
  void step_sair();
  void step_anterior();
  void step_posterior();
  void show_page_buttons();

  Timer timergeral_;    // TimerGeral
  int rules_page_ = 0;  // the page shown, 0..5
};

}  // namespace ql

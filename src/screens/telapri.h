// TELAPRI: the main menu. Each activation plays the theme and rescans the question ranges; a
// click on play, rules or exit shows the button's pressed picture and, one second later, leads
// to the name entry, the rules pages or the farewell. The last click decides. The pack's name
// and the statistics label act at once: the next pack, the statistics screen.
#pragma once

#include "screens/telapri_layout.h"
#include "shell/screen.h"

namespace ql {

class QuestionRanges;

class TELAPRI final : public Screen {
 public:
  // ranges: the open pack's question ranges, kept from one visit to the next.
  TELAPRI(Context& ctx, QuestionRanges& ranges);
  void on_load() override;
  void on_activate() override;
  void on_click(Control& c) override;
  std::span<const KeyBinding> keys() const override;
  std::span<const FocusEntry> focus_order() const override;
  void on_timer(Timer& t) override;
  std::optional<int64_t> next_wake() const override;
  std::vector<std::string> pictures_used() const override;
  Rect notice_place() const override { return layout::telapri::kNoticePlace; }
  bool is_main_menu() const override { return true; }

  static const std::array<Step<TELAPRI>, 3> kSteps;

 private:
  void step_jogar();
  void step_regras();
  void step_sair();
  void show_pack();
  void show_pace();  // the pace and whether the answers are read

  QuestionRanges& ranges_;
  Timer timergeral_;  // TimerGeral
};

}  // namespace ql

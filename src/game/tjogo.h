// TJOGO: the question screen. One instance plays one question: it presents the question and its
// answers, runs the pick / confirm / stop dialogue, judges a confirmed answer through its step
// table, blinks the right answer and hands over to the next screen, while the answer clock counts
// the seconds left on FXLabel1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/scheduler.h"
#include "shell/screen.h"

namespace ql {

class TJOGO final : public Screen {
 public:
  static constexpr int16_t kLastLevel = 16;
  static constexpr int16_t kBlinks = 8;
  static constexpr int64_t kBlinkPaceMs = 200;  // one blink step of the right answer
  static constexpr int16_t kSecondsToAnswer = 41;

  explicit TJOGO(Context& ctx);

  void on_activate() override;
  void on_timer(Timer& t) override;
  void on_click(Control& c) override;
  std::optional<int64_t> next_wake() const override;

  // Operations on groups of controls, shared with the helps.
  void show_used_helps();
  void disable_helps();
  void enable_helps();
  void lock_answers();
  // Settles prize_final from status_mark, stops the timers and hands over to QTGANHOU.
  void end_game();

 private:
  // --- presentation
  void show_question();
  bool picture_question() const;
  Control& answer_picture(int k);  // Image1..Image4 for answers 1..4
  // "\FIGURAS\" name of answer k's picture with its last character replaced by `variant`.
  std::string variant_picture(int k, std::string_view variant) const;

  // --- the pick / confirm / stop dialogue
  void pick_label(int index);
  void pick_picture(int k);
  void click_yes();
  void click_no();
  void click_stop();
  void show_yes_no();

  // --- the step machine (TIMERGERAL)
  void tick_steps();
  void blink_right_answer();
  void disable_timers();
  void step_botao_sim();
  void step_errou();
  void step_qtganhou();
  void step_espera_proxima_pergunta();
  void step_simounao();
  void step_entregar_o_ouro();
  void step_esperameiozudoda();
  void step_botao_nao();
  void step_qualecolegas();
  void step_qualeconvidados();

  // --- the answer clock (Timergeral1)
  void tick_answer_clock();
  void run_clock_step();

  bool timer_on(std::string_view name) const;

  static const std::array<Step<TJOGO>, 10> kSteps;

  // The answer clock keeps the stamp it was armed with and its delay counts from there, so a
  // second that falls due while the loop is held is counted late instead of being lost.
  SecondsClock answer_clock_;
  int64_t next_blink_ms_ = 0;
};

}  // namespace ql

// TJOGO: the question screen. One instance plays one question: it presents the question and its
// answers, runs the pick / confirm / stop dialogue, judges a confirmed answer through its step
// table, blinks the right answer and hands over to the next screen, while the answer clock counts
// the seconds left on FXLabel1. The six helps (three skips, the cards, the audience's placards and
// the guests) each have a unit of their own; their steps are rows of the same step table.
//
// Units: tjogo.cpp (controls, presentation, step machine), choice.cpp (pick / confirm / stop),
// answer_clock.cpp, skips.cpp, cards.cpp, placards.cpp, guests.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/tjogo_layout.h"
#include "shell/scheduler.h"
#include "shell/screen.h"

namespace ql {

namespace tjogo_layout {
struct Help;
enum class BarLook;
}  // namespace tjogo_layout
struct QuestionAhead;
struct OpeningMedia;

// The right answer as a number, when correct_answer is one of "1" to "4".
std::optional<int> right_answer_number(std::string_view correct_answer);

class TJOGO final : public Screen {
 public:
  static constexpr int16_t kBlinks = 8;
  static constexpr int64_t kBlinkPaceMs = 200;  // one blink step of the right answer
  // The answer clock: it shows kClockStart (tjogo_layout) and starts counting down after
  // kClockWaitSeconds.
  static constexpr int16_t kClockWaitSeconds = 10;

  // `ahead`: what the prize screen drew and prepared for the coming question.
  TJOGO(Context& ctx, QuestionAhead& ahead);

  void on_activate() override;
  void on_timer(Timer& t) override;
  void on_click(Control& c) override;
  std::span<const KeyBinding> keys() const override;
  std::span<const FocusEntry> focus_order() const override;
  std::optional<int64_t> next_wake() const override;
  std::vector<std::string> pictures_used() const override;  // the lit answer bars
  Rect notice_place() const override { return tjogo_layout::kNoticePlace; }

  // What the screen does beside its step table: only its steps, the right answer blinking at
  // its own pace until the next step is set (PISCA), or the stop asked and yes or no awaited,
  // with no delay (PARARSIMNAO).
  enum class Phase { steps, blinking, stop_asked };
  Phase phase() const { return phase_; }

  // The answer clock's timer (Timergeral1): off once an answer is confirmed or the stop is taken.
  const Timer& answer_timer() const { return answer_timer_; }

  static const std::array<Step<TJOGO>, 12> kSteps;

  // Operations on groups of controls, shared with the helps.
  void show_used_helps();
  void disable_helps();
  void enable_helps();
  void lock_answers();
  // Settles prize_final from status_mark and hands over to QTGANHOU.
  void end_game();

 private:
  // --- presentation
  void show_question(const OpeningMedia& media);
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
  // Answer k's bar (text questions) lit in a look, or plain; its text in the colour that reads on it.
  void light_bar(int k, std::optional<tjogo_layout::BarLook> look);
  // The verdict beside the clock, traced as the screen's captions are.
  void show_verdict(std::string_view caption, Color colour);
  // The pick is taken back: labels white, yes and no hidden, stop shown, answer_chosen false.
  void withdraw_pick();

  // --- the step machine (TIMERGERAL)
  void tick_steps();
  void blink_right_answer();
  // The right answer in one of its two blink looks; the second is the look it keeps at the end.
  void show_right_answer(bool kept_look);
  void step_judge_answer();
  void step_wrong_answer_sound();
  void step_end_on_wrong_answer();
  void step_next_question();
  void step_ask_stop_yes_no();
  void step_take_the_money();
  void step_end_after_last_rung_speech();
  void step_pick_taken_back();

  // --- the helps
  // A used help clicked again plays only the click sound and gives false. Otherwise `sound` plays
  // on SOM, whatever the sound setting, the help is marked used and the result is true.
  bool spend_help(const tjogo_layout::Help& help, std::string sound);
  void use_help(const tjogo_layout::Help& help);  // a click on the help's zone
  // Closes the placards or the guests: "quale" asks, and every used help shows its used picture
  // but those whose results are on show: they stay readable until the question ends.
  void close_help_display();
  bool results_on_show(const tjogo_layout::Help& help) const;
  // With the answers read aloud: a help's results spoken on LEITURA once the help's own sound
  // has had its time; `name` tells them apart in the trace.
  void read_help_results(std::string name, std::string words);
  static constexpr int64_t kHelpReadingDelayMs = 2500;
  // True while a skip may still be used: one not spent whose button takes clicks.
  bool skip_left();
  void click_skip(const tjogo_layout::Help& skip);  // skips.cpp
  void click_cartas();                              // cards.cpp
  void step_draw_after_narration();
  void draw_card();
  void step_put_cards_away();
  void show_cards_used();
  void remove_answer(int k);
  void click_aplacas();  // placards.cpp
  void show_placards();
  void step_close_placards();
  void click_colegas();  // guests.cpp
  void show_guests();
  void step_close_guests();

  // --- the answer clock (Timergeral1)
  void tick_answer_clock();
  void run_clock_step();
  bool answer_clock_on() const;

  QuestionAhead& ahead_;
  Timer step_timer_;    // TIMERGERAL
  Timer answer_timer_;  // Timergeral1

  // The answer clock keeps the stamp it was armed with and its delay counts from there, so a
  // second that falls due while the loop is held is counted late instead of being lost.
  SecondsClock answer_clock_;
  Phase phase_ = Phase::steps;
  int64_t next_blink_ms_ = 0;
  std::array<bool, 4> removed_{};  // the answers the cards took away
};

}  // namespace ql

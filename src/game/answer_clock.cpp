// The question screen's answer clock: the seconds left count down on FXLabel1; when they run
// out the answers lock, the time-up sound plays, the clock's 0 and a caption say so and the right
// answer shows, and five seconds later the game is abandoned, unless a skip left is used first.
#include "bank/stats.h"
#include "game/tjogo.h"
#include "game/tjogo_ahead.h"
#include "game/tjogo_layout.h"

namespace ql {

void TJOGO::tick_answer_clock() {
  // Every second that has come due is counted, also those that fell due while the loop was
  // held, so the label matches the time gone by and the time-out comes when it would have.
  while (answer_clock_on() && answer_clock_.due(ctx.clock)) run_clock_step();
}

void TJOGO::run_clock_step() {
  if (answer_clock_.step == "ESPERA") {
    if (m.seconds_left > 0) {
      --m.seconds_left;
      Control& digits = ctl("FXLabel1");
      digits.caption = std::to_string(m.seconds_left);
      ctx.trace.line("clock", digits.caption);
      if (m.seconds_left <= tjogo_layout::kClockRedFrom) digits.fore = colors::kRed;
      ++answer_clock_.delay;
      return;
    }
    // An answer, a take-back or a stop clicked before the time ran out is settled first: the
    // step it started runs now instead of after its short pause. A confirmed answer or stop
    // stops the clock, and nothing is judged once the time is up.
    if (m.step_delay == kAtOnce) {
      run_due_step<TJOGO>(true, true);
      if (!answer_clock_on()) return;
    }
    lock_answers();
    show_verdict(word(Word::verdict_time), colors::kRed);
    // Only the right answer shows, green; a pick never confirmed no longer counts.
    for (int k = 1; k <= 4; ++k) light_bar(k, std::nullopt);
    const std::optional<int> pick = right_answer_number(m.chosen_answer);
    if (picture_question() && m.answer_chosen && pick && answer_picture(*pick).visible)
      set_picture(answer_picture(*pick), answer_picture_name(m, *pick));
    show_right_answer(true);
    Control& ending = ctl("ENDING");
    // While a skip is left, it still plays on in the seconds before the game is abandoned.
    ending.caption = word(skip_left() ? Word::time_out_skip : Word::time_out_nothing);
    ending.visible = true;
    ctx.trace.line("caption", ending.caption);
    play("SOM", "\\audios\\SEMSOM.WAV");
    play("CLIQUE", "\\audios\\tempo.wav");
    answer_clock_.step = "FIM DO TEMPO";
    answer_clock_.delay = static_cast<int16_t>(answer_clock_.delay + 5);
    return;
  }
  if (answer_clock_.step == "FIM DO TEMPO") {
    answer_clock_.disarm();
    record_time_out(m, ctx.clock);
    hand_over(after_climb(m));
  }
}

}  // namespace ql

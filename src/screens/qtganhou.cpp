#include "screens/qtganhou.h"

#include <cmath>
#include <cstdio>

#include "bank/ladder.h"
#include "bank/party_games.h"
#include "bank/scoreboard.h"
#include "bank/stats.h"
#include "platform/text.h"
#include "screens/qtganhou_layout.h"
#include "shell/scheduler.h"

namespace ql {

std::string prize_picture(double amount) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(amount));
  return std::string(amount == kTopPrize ? "\\img\\P" : "\\img\\p") + digits + ".jpg";
}

EndingWords ending_words(QuestionOutcome status_mark, double prize_final, const Language& words) {
  const std::string amount = amount_text(prize_final);
  const auto said = [&](Word nothing, Word some) {
    return prize_final == 0 ? std::string(words(nothing)) : fill(words(some), {amount});
  };
  if (status_mark == QuestionOutcome::wrong) return {said(Word::won_wrong_nothing, Word::won_wrong), false};
  if (status_mark == QuestionOutcome::stopped) return {said(Word::won_stop_nothing, Word::won_stop), prize_final != 0};
  if (prize_final == kTopPrize) return {fill(words(Word::won_top), {amount}), true};
  return {fill(words(Word::won), {amount}), prize_final != 0};
}

QTGANHOU::QTGANHOU(Context& context) : Screen(context, screen::QTGANHOU) {
  back_color = colors::kBlack;
  background = std::string(layout::qtganhou::kBackdrop);
  controls = layout::qtganhou::controls();
  hold_timers({&timergeral_});
  players = {{"SOM"}};
}

const std::array<Step<QTGANHOU>, 3> QTGANHOU::kSteps{{
    {"CARREGA O ENCERRA.AVI", &QTGANHOU::start_video},
    {"WAIT", &QTGANHOU::leave_after_video},
    {kAnyOtherStep, &QTGANHOU::leave},  // in practice the empty name
}};

void QTGANHOU::store_row() {
  fit_board_name(m.typed_name);
  // Every finished game adds a row, also for 0, and its statistics. A store that cannot be
  // written is reported; the game goes on.
  record_finished_game(m, m.typed_name, tally_game(m, ending_of(m), played_stamp(ctx.clock)));
}

void QTGANHOU::on_activate() {
  store_row();
  cancel_step(m);
  Control& fundo = ctl("fundo");
  set_picture(fundo, prize_picture(m.climb.prize_final));
  fundo.visible = true;
  show_ending();
  if (m.climb.prize_final != kTopPrize) {
    if (m.climb.prize_final != 0) {
      play("SOM", "\\audios\\TEMA_2.wav");
      schedule_step(m, ctx.clock, "", announcement_paced(m, 8));
    } else {
      schedule_step(m, ctx.clock, "", announcement_paced(m, 5));
    }
  } else {
    play("SOM", "\\audios\\TEMA_2.wav");
    schedule_step(m, ctx.clock, "CARREGA O ENCERRA.AVI", announcement_paced(m, 9));
  }
}

void QTGANHOU::show_ending() {
  const EndingWords words = ending_words(m.climb.status_mark, m.climb.prize_final, *m.language);
  Control& caption = ctl("LEGENDA");
  // In a party the screen says whose game it was.
  caption.caption = m.party.on() ? fill(word(Word::won_by), {m.typed_name, words.caption}) : words.caption;
  caption.fore = words.cheers ? Color{255, 214, 64} : colors::kWhite;
  caption.visible = true;
  ctx.trace.line("caption", caption.caption);
  for (int i = 0; i < 2; ++i) ctl("CONFETE", i).visible = words.cheers;
}

void QTGANHOU::on_timer(Timer&) { run_due_step<QTGANHOU>(); }

void QTGANHOU::start_video() {
  ctl("fundo").visible = false;
  ctl("LEGENDA").visible = false;
  for (int i = 0; i < 2; ++i) ctl("CONFETE", i).visible = false;
  ctl("animacao").visible = true;
  video_open("\\videos\\encerra.avi");
  video_play();
  schedule_step(m, ctx.clock, "WAIT", announcement_paced(m, 10));
}

void QTGANHOU::leave_after_video() {
  ctl("animacao").enabled = false;
  video_close();
  leave();
}

void QTGANHOU::leave() { hand_over(after_climb(m)); }

std::optional<int64_t> QTGANHOU::next_wake() const { return step_wake(timergeral_); }

}  // namespace ql

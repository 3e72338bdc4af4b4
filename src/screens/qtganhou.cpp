#include "screens/qtganhou.h"

#include <cmath>
#include <cstdio>

#include "bank/scoreboard.h"
#include "platform/report.h"
#include "platform/text.h"
#include "screens/qtganhou_layout.h"
#include "shell/scheduler.h"
#include "shell/store_notice.h"

namespace ql {

namespace {

constexpr double kTopPrize = 1000000;
constexpr std::size_t kNameLimit = 16;  // a name this long or longer is cut to 15 letters

}  // namespace

std::string prize_picture(double amount) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(amount));
  return std::string(amount == kTopPrize ? "\\img\\P" : "\\img\\p") + digits + ".jpg";
}

QTGANHOU::QTGANHOU(Context& context) : Screen(context, "QTGANHOU") {
  back_color = colors::kBlack;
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
  if (trim_blanks(m.typed_name).size() >= kNameLimit) m.typed_name = m.typed_name.substr(0, kNameLimit - 1);
  // Every finished game adds a row, also for 0. A store that cannot be written is reported;
  // the game goes on.
  try {
    add_score(m, m.typed_name, m.prize_final);
  } catch (const std::exception& e) {
    report_error("the score of " + m.typed_name + " could not be stored", e);
    tell_store_failure(m);
  }
}

void QTGANHOU::on_activate() {
  store_row();
  cancel_step(m);
  Control& fundo = ctl("fundo");
  set_picture(fundo, prize_picture(m.prize_final));
  fundo.visible = true;
  if (m.prize_final != kTopPrize) {
    if (m.prize_final != 0) {
      play("SOM", "\\audios\\TEMA_2.wav");
      schedule_step(m, ctx.clock, "", paced(m, 8));
    } else {
      schedule_step(m, ctx.clock, "", paced(m, 5));
    }
  } else {
    play("SOM", "\\audios\\TEMA_2.wav");
    schedule_step(m, ctx.clock, "CARREGA O ENCERRA.AVI", paced(m, 9));
  }
}

void QTGANHOU::on_timer(Timer&) { run_due_step<QTGANHOU>(); }

void QTGANHOU::start_video() {
  ctl("fundo").visible = false;
  ctl("animacao").visible = true;
  video_open("\\videos\\encerra.avi");
  video_play();
  schedule_step(m, ctx.clock, "WAIT", paced(m, 10));
}

void QTGANHOU::leave_after_video() {
  ctl("animacao").enabled = false;
  video_close();
  leave();
}

void QTGANHOU::leave() {
  hand_over("TELAPRI");
}

std::optional<int64_t> QTGANHOU::next_wake() const { return step_wake(timergeral_); }

}  // namespace ql

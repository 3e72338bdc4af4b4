#include "screens/frmfim.h"

#include "bank/drawing.h"
#include "platform/report.h"
#include "screens/frmfim_layout.h"

namespace ql {

namespace L = layout::frmfim;

FRMFIM::FRMFIM(Context& context) : Screen(context, screen::FRMFIM) {
  back_color = colors::kWhite;
  controls = L::controls();
  hold_timers({&timergeral_});
}

// Whatever the pending step is called, its time ends the program.
const std::array<Step<FRMFIM>, 1> FRMFIM::kSteps{{{kAnyOtherStep, &FRMFIM::end}}};

void FRMFIM::on_activate() {
  Control& credits = ctl("FXImage1");
  set_picture(credits, std::string(L::kCredits));
  credits.effect = L::kCreditsEffect;
  credits.effect_setting = L::kCreditsSetting;
  // Stored now, before either end, so the next run starts with every question fresh.
  try {
    reset_question_bank(m);
  } catch (const std::exception& e) {
    report_error("the questions could not be marked as not asked", e);
  }
  if (sounds_on(m)) sound(std::string(L::kGoodbye));
  schedule_step(m, ctx.clock, "FIM", L::kEndDelay);
}

void FRMFIM::on_timer(Timer&) { run_due_step<FRMFIM>(); }

void FRMFIM::end() { end_program(); }

std::optional<int64_t> FRMFIM::next_wake() const { return step_wake(timergeral_); }

}  // namespace ql

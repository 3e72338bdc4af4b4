// The three skips. A skip leaves the question without an answer: a second later the prize screen
// draws a fresh question of the same level with the same stake.
#include "game/tjogo.h"
#include "game/tjogo_layout.h"

namespace ql {

namespace {

constexpr int16_t kSkipDelay = 1;

}  // namespace

bool TJOGO::skip_left() {
  for (const tjogo_layout::Help& help : tjogo_layout::kHelps)
    if (help.kind == tjogo_layout::HelpKind::Skip && m.climb.*help.used() == kFalse && ctl(help.control).enabled)
      return true;
  return false;
}

void TJOGO::click_skip(const tjogo_layout::Help& skip) {
  if (!spend_help(skip, "\\SONS\\OHOU.wav")) return;
  set_picture(ctl(skip.control), std::string(skip.used_picture));
  // The next drawing raises the level again, so the next question has this one's level. Skips
  // that follow each other before it go one rung lower each, but never below the first rung.
  if (m.climb.level > 0) --m.climb.level;
  m.climb.status_mark = QuestionOutcome::skipped;
  // A label picked and waiting for yes or no goes with the skipped question.
  if (m.answer_chosen) withdraw_pick();
  schedule_step(m, ctx.clock, "ESPERA PROXIMA PERGUNTA", kSkipDelay);
}

}  // namespace ql

// The three skips. A skip leaves the question without an answer: a second later the prize screen
// draws a fresh question of the same level with the same stake.
#include <array>

#include "game/tjogo.h"

namespace ql {

namespace {

struct Skip {
  std::string_view control;
  int16_t Module1::*flag;
  std::string_view used_picture;
};

constexpr std::array<Skip, 3> kSkips{{
    {"PULO1", &Module1::used_pulo1, "\\img\\AJUDA1A.JPG"},
    {"PULO2", &Module1::used_pulo2, "\\img\\AJUDA2A.JPG"},
    {"PULO3", &Module1::used_pulo3, "\\img\\AJUDA3A.JPG"},
}};

constexpr int16_t kSkipDelay = 1;

}  // namespace

void TJOGO::click_skip(int n) {
  const Skip& skip = kSkips.at(static_cast<std::size_t>(n - 1));
  if (!spend_help(skip.flag, "\\SONS\\OHOU.wav")) return;
  set_picture(ctl(skip.control), std::string(skip.used_picture));
  // The next drawing raises the level again, so the next question has this one's level.
  --m.level;
  m.status_mark = "PULOU";
  // A label picked and waiting for yes or no goes with the skipped question.
  if (m.answer_chosen) withdraw_pick();
  schedule_step(m, ctx.clock, "ESPERA PROXIMA PERGUNTA", kSkipDelay);
}

}  // namespace ql

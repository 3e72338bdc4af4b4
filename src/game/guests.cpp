// The guests help on the question screen: each guest's answer shows above them for seven seconds,
// then the answers go and the help shows its used picture.
#include "game/guests.h"

#include <string>

#include "game/tjogo.h"
#include "game/tjogo_ahead.h"
#include "game/tjogo_layout.h"

namespace ql {

namespace {

// By right answer: the odd guest is the second for answer 1 and the first otherwise.
constexpr std::array<std::array<int, 3>, 4> kGuestAnswers{{{1, 3, 1}, {4, 2, 2}, {4, 3, 3}, {1, 4, 4}}};

constexpr int16_t kGuestsDelay = 7;

}  // namespace

std::array<int, 3> guest_answers(int right) { return kGuestAnswers.at(static_cast<std::size_t>(right - 1)); }

void TJOGO::click_colegas() {
  if (spend_help(tjogo_layout::the_help(tjogo_layout::HelpKind::Guests), "\\audios\\colegas.wav")) show_guests();
}

void TJOGO::show_guests() {
  if (const auto right = right_answer_number(m.correct_answer)) {
    const std::array<int, 3> answers = guest_answers(*right);
    std::string words(word(Word::guests_say));
    for (int i = 0; i < 3; ++i) {
      ctl("PERCENTUAL_CONV", i).caption = std::to_string(answers[i]);
      words += std::string(i == 0 ? " " : ", ") + answer_letter(answers[i]);
    }
    read_help_results("guests' answers", words + ".");
  }
  for (int i = 0; i < 3; ++i) ctl("PERCENTUAL_CONV", i).visible = true;
  schedule_step(m, ctx.clock, "QUALECONVIDADOS", kGuestsDelay);
}

void TJOGO::step_close_guests() { close_help_display(); }

}  // namespace ql

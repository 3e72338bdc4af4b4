// QTGANHOU: the winnings screen. Stores the game on the scoreboard, shows the prize picture
// with the winners' theme (and the closing video for the top prize), then the main menu.
#pragma once

#include <string>

#include "shell/screen.h"

namespace ql {

// The prize picture of an amount: "\img\p2500.jpg"; the top prize is "\img\P1000000.jpg".
std::string prize_picture(double amount);

// How a finished game ended, in the words the winnings screen writes, and whether it cheers
// (confetti): the top prize and a stop with money do; a wrong answer and a stop with nothing do not.
struct EndingWords {
  std::string caption;
  bool cheers = false;
};
EndingWords ending_words(QuestionOutcome status_mark, double prize_final, const Language& words);

class QTGANHOU final : public Screen {
 public:
  explicit QTGANHOU(Context& ctx);
  void on_activate() override;
  void on_timer(Timer& t) override;
  std::optional<int64_t> next_wake() const override;

  static const std::array<Step<QTGANHOU>, 3> kSteps;

 private:
  void store_row();
  void show_ending();
  void start_video();
  void leave_after_video();
  void leave();

  Timer timergeral_;  // TIMERGERAL
};

}  // namespace ql

// VALENDO: the prize announcement before each question. A flickering logo over the prize
// ladder and a jingle; after 3 s the question is drawn and the level's stake announced; after
// the level's wait the question screen comes (at the quick pace a click or Enter brings it at once).
// Through that wait the question screen's sounds and pictures are prepared, so it comes at once.
#pragma once

#include "bank/drawing.h"
#include "game/tjogo_ahead.h"
#include "screens/valendo_layout.h"
#include "shell/scheduler.h"
#include "shell/screen.h"

namespace ql {

// What the screen keeps from one visit to the next.
struct ValendoMemory {
  int16_t frame_count = 0;  // logo frame last shown, 0..4
  FreshQuestions fresh;     // the fresh questions of each class, kept from game to game
  QuestionAhead ahead;      // drawn and prepared for the question screen while this one waits
};

class VALENDO final : public Screen {
 public:
  VALENDO(Context& ctx, ValendoMemory& memory);
  void on_load() override;
  void on_activate() override;
  void on_timer(Timer& t) override;
  // At the quick pace a click anywhere or Enter goes straight to the question.
  void on_click(Control&) override { skip_to_question(); }
  void on_mouse_down(const Input&) override { skip_to_question(); }
  void on_key(const Input& in) override;
  std::optional<int64_t> next_wake() const override;
  Rect notice_place() const override { return layout::valendo::kNoticePlace; }

  static const std::array<Step<VALENDO>, 2> kSteps;

 private:
  void animate();
  void show_logo_frame(int frame);  // only Image`frame` of the four shows, at the logo's place
  void wait_step();
  bool announce();  // draws the question and announces its stake; false: the game ended
  void skip_to_question();
  void show_question_screen();

  Timer timergeral_;  // TIMERGERAL
  ValendoMemory& memory_;
  Stamp frame_stamp_;  // the logo animation's own clock
};

}  // namespace ql

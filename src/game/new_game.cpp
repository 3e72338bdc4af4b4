#include "game/new_game.h"

#include "shell/helps.h"

namespace ql {

void start_new_game(Module1& m) {
  m.level = 0;
  m.typed_name.clear();
  m.status_mark = QuestionOutcome::none;
  m.letters_typed = 0;
  m.answer_chosen = false;
  m.prize_stop = m.prize_wrong = m.prize_right = m.prize_final = 0;
  for (const HelpRecord& help : kHelpRecords) m.*help.used = kFalse;
  m.drawn_this_game.clear();
  m.game_toggle = static_cast<int16_t>(m.game_toggle + 1 == 3 ? 1 : m.game_toggle + 1);
}

}  // namespace ql

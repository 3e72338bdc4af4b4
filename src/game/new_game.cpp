#include "game/new_game.h"

namespace ql {

void start_new_game(Module1& m) {
  m.climb = Climb{};
  m.typed_name.clear();
  m.letters_typed = 0;
  m.answer_chosen = false;
  m.drawn_this_game.clear();
  m.game_toggle = static_cast<int16_t>(m.game_toggle + 1 == 3 ? 1 : m.game_toggle + 1);
}

}  // namespace ql

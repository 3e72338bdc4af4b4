#include "screens/telapri_standin.h"

#include <cstdio>

#include "bank/drawing.h"
#include "shell/frame.h"
#include "shell/scheduler.h"

namespace ql {

void start_new_game(Module1& m, const std::string& name) {
  m.level = 0;
  m.status_mark.clear();
  m.prize_stop = m.prize_wrong = m.prize_right = m.prize_final = 0;
  m.used_pulo1 = m.used_pulo2 = m.used_pulo3 = kFalse;
  m.used_colegas = m.used_placas = m.used_cartas = kFalse;
  m.answer_chosen = false;
  m.game_toggle = static_cast<int16_t>(m.game_toggle == 1 ? 2 : 1);
  m.player_name = name;
  m.typed_name = name;
}

TelapriStandIn::TelapriStandIn(Context& context) : Screen(context, "TELAPRI") {
  const Font title{"Comic Sans MS", 26.25, true};
  const Font text{"Arial", 12, true};
  controls = {
      {.kind = ControlKind::FxLabel, .name = "TITULO", .rect = {0, 150, 640, 60}, .caption = "Quiz Ladder",
       .font = title, .fore = colors::kYellow, .align = Align::Center, .effect = 3},
      {.kind = ControlKind::Label, .name = "JOGAR", .rect = {0, 260, 640, 30}, .hand = true,
       .caption = "Click to play", .font = text, .align = Align::Center},
      {.kind = ControlKind::Label, .name = "SAIR", .rect = {0, 300, 640, 30}, .caption = "Esc to leave",
       .font = {"Arial", 9, false}, .fore = {160, 160, 160}, .align = Align::Center},
  };
}

void TelapriStandIn::on_activate() {
  cancel_step(m);
  ctx.frame.center_screen(*this);
  try {
    if (m.rs_questoes) scan_question_ranges(m);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quizladder: the question ranges could not be read: %s\n", e.what());
  }
}

void TelapriStandIn::on_key(const Input& in) {
  if (in.key == KeyCode::Escape) ctx.frame.end_program();
}

void TelapriStandIn::play_next() {
  click_sound();
  start_new_game(m, "PLAYER");
  ctx.frame.show("VALENDO");
  ctx.frame.unload(name());
}

}  // namespace ql

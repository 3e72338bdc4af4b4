// The question screen's pick / confirm / stop dialogue, and where each click goes.
#include "game/tjogo.h"

#include "bank/ladder.h"
#include "game/tjogo_layout.h"

namespace ql {

namespace {

// 1..4 for the answer pictures Image1..Image4, 0 for any other control.
int answer_picture_number(std::string_view name) {
  for (int k = 1; k <= 4; ++k)
    if (name == "Image" + std::to_string(k)) return k;
  return 0;
}

}  // namespace

std::span<const KeyBinding> TJOGO::keys() const { return tjogo_layout::kKeys; }

std::span<const FocusEntry> TJOGO::focus_order() const { return tjogo_layout::kFocus; }

void TJOGO::on_click(Control& c) {
  // The three buttons of the control array "escolha", by index.
  static constexpr std::array<void (TJOGO::*)(), 3> kChoices{&TJOGO::click_yes, &TJOGO::click_no, &TJOGO::click_stop};
  if (const tjogo_layout::Help* help = tjogo_layout::find_help(c.name)) {
    use_help(*help);
  } else if (c.name == "resposta") {
    pick_label(c.index);
  } else if (c.name == "escolha") {
    (this->*kChoices.at(static_cast<std::size_t>(c.index)))();
  } else if (const int k = answer_picture_number(c.name)) {
    pick_picture(k);
  }
}

void TJOGO::show_yes_no() {
  // While a stop is asked, yes and no answer it, also after a pick.
  const bool stop = m.step_name == "SIMOUNAO" || phase_ == Phase::stop_asked;
  Control& question = ctl("YES_NO_QUESTION");
  question.caption =
      stop ? fill(word(Word::stop_and_take), {amount_text(m.climb.prize_stop)}) : std::string(word(Word::final_answer));
  question.visible = true;
  ctl("escolha", 0).visible = true;
  ctl("escolha", 1).visible = true;
  ctl("escolha", 2).visible = false;
}

void TJOGO::pick_label(int index) {
  if (m.answer_chosen) return;
  click_sound();
  if (sounds_on(m)) play("SOM", "\\audios\\CERTEZA2.wav");
  show_yes_no();
  light_bar(index + 1, tjogo_layout::BarLook::Picked);
  m.chosen_answer = std::to_string(index + 1);
  m.answer_chosen = true;
}

void TJOGO::pick_picture(int k) {
  if (m.answer_chosen) return;
  set_picture(answer_picture(k), variant_picture(k, "A"));
  disable_helps();
  click_sound();
  play("SOM", "\\audios\\CERTEZA2.wav");
  show_yes_no();
  m.answer_chosen = true;
  m.chosen_answer = std::to_string(k);
}

void TJOGO::click_yes() {
  click_sound();
  // The answer or the stop is given: yes, no and stop leave while it is settled.
  ctl("YES_NO_QUESTION").visible = false;
  for (int i = 0; i < 3; ++i) ctl("escolha", i).visible = false;
  disable_helps();
  const bool stop = phase_ == Phase::stop_asked;
  phase_ = Phase::steps;
  if (!stop) m.answer_chosen = true;
  schedule_step(m, ctx.clock, stop ? "ENTREGAR O OURO" : "BOTAO SIM", kAtOnce);
}

void TJOGO::withdraw_pick() {
  m.answer_chosen = false;
  ctl("YES_NO_QUESTION").visible = false;
  ctl("escolha", 0).visible = false;
  ctl("escolha", 1).visible = false;
  ctl("escolha", 2).visible = true;
  for (int k = 1; k <= 4; ++k) light_bar(k, std::nullopt);
}

void TJOGO::click_no() {
  click_sound();
  enable_helps();
  withdraw_pick();
  phase_ = Phase::steps;
  schedule_step(m, ctx.clock, "BOTAO NAO", kAtOnce);
}

void TJOGO::click_stop() {
  click_sound();
  disable_helps();
  play("SOM", "\\audios\\ouro.wav");
  schedule_step(m, ctx.clock, "SIMOUNAO", kAtOnce);
}

}  // namespace ql

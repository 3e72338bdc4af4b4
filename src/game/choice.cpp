// The question screen's pick / confirm / stop dialogue, and where each click goes.
#include "game/tjogo.h"

namespace ql {

namespace {

// Keys beside the mouse: 1-4 or A-D pick an answer (its label, or its picture on a picture
// question), Enter or Y confirm, N or Backspace take the pick back, S asks to stop, F1-F6 use
// the helps.
constexpr std::array<KeyBinding, 27> kKeys{{
    {KeyCode::Digit, 1, "resposta", 0}, {KeyCode::Digit, 1, "Image1"},
    {KeyCode::Digit, 2, "resposta", 1}, {KeyCode::Digit, 2, "Image2"},
    {KeyCode::Digit, 3, "resposta", 2}, {KeyCode::Digit, 3, "Image3"},
    {KeyCode::Digit, 4, "resposta", 3}, {KeyCode::Digit, 4, "Image4"},
    {KeyCode::Letter, 'A', "resposta", 0}, {KeyCode::Letter, 'A', "Image1"},
    {KeyCode::Letter, 'B', "resposta", 1}, {KeyCode::Letter, 'B', "Image2"},
    {KeyCode::Letter, 'C', "resposta", 2}, {KeyCode::Letter, 'C', "Image3"},
    {KeyCode::Letter, 'D', "resposta", 3}, {KeyCode::Letter, 'D', "Image4"},
    {KeyCode::Enter, 0, "escolha", 0},     {KeyCode::Letter, 'Y', "escolha", 0},
    {KeyCode::Letter, 'N', "escolha", 1},  {KeyCode::Backspace, 0, "escolha", 1},
    {KeyCode::Letter, 'S', "escolha", 2},
    {KeyCode::Function, 1, "PULO1"},       {KeyCode::Function, 2, "PULO2"},
    {KeyCode::Function, 3, "PULO3"},       {KeyCode::Function, 4, "COLEGAS"},
    {KeyCode::Function, 5, "APLACAS"},     {KeyCode::Function, 6, "CARTAS"},
}};

}  // namespace

std::span<const KeyBinding> TJOGO::keys() const { return kKeys; }

void TJOGO::on_click(Control& c) {
  struct HelpClick {
    std::string_view control;
    void (TJOGO::*run)();
  };
  static constexpr std::array<HelpClick, 3> kHelpClicks{{
      {"CARTAS", &TJOGO::click_cartas},
      {"APLACAS", &TJOGO::click_aplacas},
      {"COLEGAS", &TJOGO::click_colegas},
  }};
  for (const auto& help : kHelpClicks) {
    if (c.name == help.control) {
      (this->*help.run)();
      return;
    }
  }
  for (int n = 1; n <= 3; ++n) {
    if (c.name == "PULO" + std::to_string(n)) {
      click_skip(n);
      return;
    }
  }
  if (c.name == "resposta") {
    pick_label(c.index);
  } else if (c.name == "escolha") {
    if (c.index == 0) click_yes();
    if (c.index == 1) click_no();
    if (c.index == 2) click_stop();
  } else {
    for (int k = 1; k <= 4; ++k)
      if (c.name == "Image" + std::to_string(k)) pick_picture(k);
  }
}

void TJOGO::show_yes_no() {
  ctl("escolha", 0).visible = true;
  ctl("escolha", 1).visible = true;
  ctl("escolha", 2).visible = false;
}

void TJOGO::pick_label(int index) {
  if (m.answer_chosen) return;
  click_sound();
  if (m.silent == "N") play("SOM", "\\audios\\CERTEZA2.wav");
  show_yes_no();
  ctl("resposta", index).fore = colors::kRed;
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
  disable_helps();
  // A stop confirmed a moment ago and still waiting out its short pause stays a stop when yes is
  // pressed again, as it did when the pause held the whole program.
  if (m.step_name == "PARARSIMNAO" || m.step_name == "ENTREGAR O OURO") {
    m.step_name = "ENTREGAR O OURO";
  } else {
    m.answer_chosen = true;
    m.step_name = "BOTAO SIM";
  }
  m.step_delay = kAtOnce;
  take_stamp(m, ctx.clock);
}

void TJOGO::withdraw_pick() {
  m.answer_chosen = false;
  ctl("escolha", 0).visible = false;
  ctl("escolha", 1).visible = false;
  ctl("escolha", 2).visible = true;
  for (int i = 0; i < 4; ++i) ctl("resposta", i).fore = colors::kWhite;
}

void TJOGO::click_no() {
  click_sound();
  enable_helps();
  withdraw_pick();
  schedule_step(m, ctx.clock, "BOTAO NAO", kAtOnce);
}

void TJOGO::click_stop() {
  click_sound();
  disable_helps();
  play("SOM", "\\audios\\ouro.wav");
  schedule_step(m, ctx.clock, "SIMOUNAO", kAtOnce);
}

}  // namespace ql

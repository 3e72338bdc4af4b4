#include "screens/telapri.h"

#include <array>

#include "bank/drawing.h"
#include "bank/packs.h"
#include "platform/report.h"
#include "screens/telapri_layout.h"
#include "shell/settings.h"

namespace ql {

namespace L = layout::telapri;

TELAPRI::TELAPRI(Context& context, QuestionRanges& ranges) : Screen(context, screen::TELAPRI), ranges_(ranges) {
  background = std::string(L::kBackground);
  controls = L::controls(*m.language);
  hold_timers({&timergeral_});
}

// No row for a step named "FIM": the exit step unloads the menu before the farewell screen
// comes, and that screen ends the program by its own step, six seconds later.
const std::array<Step<TELAPRI>, 3> TELAPRI::kSteps{{
    {"BOTAO JOGAR", &TELAPRI::step_jogar},
    {"BOTAO REGRAS", &TELAPRI::step_regras},
    {"BOTAO SAIR", &TELAPRI::step_sair},
}};

void TELAPRI::on_load() { m.hand_cursor = true; }

void TELAPRI::on_activate() {
  cancel_step(m);
  if (sounds_on(m)) sound(std::string(L::kTheme));
  show_pack();
  show_pace();
}

void TELAPRI::show_pace() {
  const auto setting = [&](Word what, Word value) { return std::string(word(what)) + " " + std::string(word(value)); };
  ctl("RITMO").caption = setting(Word::menu_pace, m.settings.quick_pace ? Word::pace_quick : Word::pace_show);
  ctl("LEITURA").caption =
      setting(Word::menu_answers_read, m.settings.read_answers ? Word::setting_on : Word::setting_off);
}

// The ranges of the open pack, and its name on the menu.
void TELAPRI::show_pack() {
  ctl("PACOTE").caption = std::string(word(Word::menu_questions)) + " " + m.pack_name;
  ctx.trace.line("pack", m.pack_name);
  try {
    if (m.rs_questoes) scan_question_ranges(m, ranges_);
  } catch (const std::exception& e) {
    report_error("the question ranges could not be read", e);
  }
}

void TELAPRI::on_click(Control& c) {
  if (c.name == "PACOTE") {
    click_sound();
    open_next_pack(m, ctx.assets);
    show_pack();
    return;
  }
  if (c.name == "RITMO" || c.name == "LEITURA") {
    click_sound();
    bool& setting = c.name == "RITMO" ? m.settings.quick_pace : m.settings.read_answers;
    setting = !setting;
    remember_settings(m);
    show_pace();
    return;
  }
  if (c.name == "ESTAT") {
    click_sound();
    hand_over(screen::ESTAT);
    return;
  }
  if (c.name == "FESTA") {
    click_sound();
    m.party.gather();
    hand_over(screen::NOMES);
    return;
  }
  for (const L::Button& b : L::kButtons) {
    if (c.name != b.zone) continue;
    Control& fx = press_button(b.effect_image, std::string(b.pressed), std::string(b.step));
    fx.effect = m.settings.button_effect;
    fx.effect_setting = 1;
  }
}

void TELAPRI::on_timer(Timer&) { run_due_step<TELAPRI>(); }

void TELAPRI::step_jogar() {
  click_sound();
  hand_over(screen::NOMES);
}

void TELAPRI::step_regras() { hand_over(screen::TREGRAS); }

void TELAPRI::step_sair() { hand_over(screen::FRMFIM, HandOver::UnloadFirst); }

std::optional<int64_t> TELAPRI::next_wake() const { return step_wake(timergeral_); }

std::vector<std::string> TELAPRI::pictures_used() const {
  std::vector<std::string> out;
  for (const L::Button& b : L::kButtons) out.emplace_back(b.pressed);
  return out;
}

std::span<const KeyBinding> TELAPRI::keys() const { return L::kKeys; }

std::span<const FocusEntry> TELAPRI::focus_order() const { return L::kFocus; }

}  // namespace ql

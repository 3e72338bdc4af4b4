#include "screens/tregras.h"

#include <array>

#include <algorithm>

#include "screens/tregras_layout.h"

namespace ql {

namespace L = layout::tregras;

TREGRAS::TREGRAS(Context& context) : Screen(context, screen::TREGRAS) {
  background = std::string(L::kBackground);
  controls = L::controls();
  hold_timers({&timergeral_});
}

const std::array<Step<TREGRAS>, 3> TREGRAS::kSteps{{
    {"SAIR", &TREGRAS::step_sair},
    {"ANTERIOR", &TREGRAS::step_anterior},
    {"POSTERIOR", &TREGRAS::step_posterior},
}};

void TREGRAS::on_activate() {
  cancel_step(m);
  rules_page_ = 0;
  for (int i = 0; i < 3; ++i) {
    Control& b = ctl("botao", i);
    b.visible = true;
    b.enabled = true;
  }
  show_page_buttons();
}

void TREGRAS::on_click(Control& c) {
  if (c.name != "botao") return;
  const int i = c.index;
  click_sound();
  set_picture(c, L::pressed_picture(i));
  std::string step = "SAIR";
  if (i != 0) {
    rules_page_ = std::clamp(rules_page_ + (i == 1 ? -1 : 1), 0, L::kPages - 1);
    background = L::page_picture(rules_page_);
    ctx.assets.find(background);  // a missing page is reported once
    ctx.trace.line("background", background);
    step = i == 1 ? "ANTERIOR" : "POSTERIOR";
  }
  schedule_step(m, ctx.clock, step, kAtOnce);
}

void TREGRAS::on_timer(Timer&) { run_due_step<TREGRAS>(true); }

void TREGRAS::step_sair() { hand_over(screen::TELAPRI); }

// The page steps put the button's normal look back once; the screen then waits for a click.
void TREGRAS::step_anterior() {
  clear_picture(ctl("botao", 1));
  cancel_step(m);
  show_page_buttons();
}

void TREGRAS::step_posterior() {
  clear_picture(ctl("botao", 2));
  cancel_step(m);
  show_page_buttons();
}

// The first page has no page before it and the last none after it: the button that would lead
// nowhere goes, and comes back a page further in.
void TREGRAS::show_page_buttons() {
  const bool before = rules_page_ > 0;
  ctl("botao", 1).visible = before;
  ctl("Image2").visible = before;
  const bool more = rules_page_ < L::kPages - 1;
  ctl("botao", 2).visible = more;
  ctl("Image3").visible = more;
}

std::optional<int64_t> TREGRAS::next_wake() const { return step_wake(timergeral_, true); }

std::vector<std::string> TREGRAS::pictures_used() const {
  std::vector<std::string> out;
  for (int p = 0; p < L::kPages; ++p) out.push_back(L::page_picture(p));
  for (int i = 0; i < 3; ++i) out.push_back(L::pressed_picture(i));
  return out;
}

std::span<const KeyBinding> TREGRAS::keys() const { return L::kKeys; }

std::span<const FocusEntry> TREGRAS::focus_order() const { return L::kFocus; }

}  // namespace ql

#include "screens/placar.h"

#include <array>

#include <cstdio>

#include "bank/ladder.h"
#include "bank/scoreboard.h"
#include "platform/report.h"
#include "screens/placar_layout.h"

namespace ql {

namespace L = layout::placar;

namespace {

// The reveal's first beats are clicks alone (BARRA0..9), then a row a beat (NOMES1..).
constexpr int kBarSteps = 10;

void report(const char* what, const std::exception& e) {
  report_error(std::string("the scoreboard could not be ") + what, e);
}

}  // namespace

PLACAR::PLACAR(Context& context) : Screen(context, screen::PLACAR) {
  background = std::string(L::kBackground);
  controls = L::controls();
  hold_timers({&timergeral_});
}

const std::array<Step<PLACAR>, 1> PLACAR::kSteps{{{"BOTAO ENTRAR", &PLACAR::step_entrar}}};

void PLACAR::load_board() {
  cancel_step(m);
  reveal_at_ = 0;  // the reveal starts on the next tick
  next_reveal_ms_ = ctx.clock.monotonic_ms();
  try {
    read_board(m);
  } catch (const std::exception& e) {
    report("read", e);
  }
}

void PLACAR::reveal() {
  const int index = *reveal_at_;
  if (index < kBarSteps) {
    click_sound();
    reveal_at_ = index + 1;
    return;
  }
  const int row = index - kBarSteps + 1;
  if (m.board_points[row] != 0) {
    click_sound();
    Control& name = ctl(L::name_label(row));
    Control& amount = ctl(L::amount_label(row));
    name.visible = amount.visible = true;
    name.caption = m.board_name[row];
    amount.caption = amount_text(m.board_points[row]);
  }
  if (row < L::kRows)
    reveal_at_ = index + 1;
  else
    reveal_at_.reset();
}

void PLACAR::on_timer(Timer&) {
  if (reveal_at_) {
    // One reveal beat at a time, at its own pace.
    if (ctx.clock.monotonic_ms() < next_reveal_ms_) return;
    reveal();
    next_reveal_ms_ = ctx.clock.monotonic_ms() + (*reveal_at_ <= kBarSteps ? kBarPaceMs : kRevealPaceMs);
    return;
  }
  run_due_step<PLACAR>();
}

void PLACAR::show_panel(bool shown) {
  for (const char* name : {L::kClearPanel, L::kClearYes, L::kClearNo}) ctl(name).visible = shown;
}

void PLACAR::on_click(Control& c) {
  if (c.name == "ENTRAR") {
    // Ends the reveal: rows not shown stay hidden.
    reveal_at_.reset();
    press_button("FXImage2", std::string(L::kStartPressed), "BOTAO ENTRAR");
  } else if (c.name == L::kClearButton) {
    show_panel(true);
    sound(std::string(L::kAreYouSure));
  } else if (c.name == L::kClearNo) {
    click_sound();
    show_panel(false);
  } else if (c.name == L::kClearYes) {
    click_sound();
    try {
      clear_board(m);
    } catch (const std::exception& e) {
      report("cleared", e);
    }
    for (int row = 1; row <= L::kRows; ++row) {
      ctl(L::name_label(row)).caption.clear();
      ctl(L::amount_label(row)).caption.clear();
    }
    load_board();
    show_panel(false);
  }
}

// Esc takes the player back to type the name again; with the clear question open it answers no
// first, and once the start button is pressed the game is on its way.
void PLACAR::on_key(const Input& in) {
  if (in.key != KeyCode::Escape) return;
  if (ctl(L::kClearPanel).visible) {
    on_click(ctl(L::kClearNo));
    return;
  }
  if (m.step_name == "BOTAO ENTRAR") return;
  cancel_step(m);
  reveal_at_.reset();
  hand_over(screen::NOMES);
}

void PLACAR::step_entrar() {
  cancel_step(m);
  hand_over(screen::VALENDO);
}

std::optional<int64_t> PLACAR::next_wake() const {
  if (!timergeral_.enabled) return std::nullopt;
  if (reveal_at_) return next_reveal_ms_;
  return step_wake(timergeral_);
}

std::vector<std::string> PLACAR::pictures_used() const { return {std::string(L::kStartPressed)}; }

std::span<const KeyBinding> PLACAR::keys() const { return L::kKeys; }

std::span<const FocusEntry> PLACAR::focus_order() const { return L::kFocus; }

}  // namespace ql

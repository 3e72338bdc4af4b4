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

constexpr std::string_view kBarStep = "BARRA";  // BARRA0..BARRA9: a click each
constexpr std::string_view kRowStep = "NOMES";  // NOMES1..NOMES<rows>: a row each
constexpr int kBarSteps = 10;

// The reveal step a name stands for: 0..9 for BARRA0..9, then one for each row's NOMES1..;
// -1 for none.
int reveal_index(std::string_view step) {
  const auto number = [&](std::string_view prefix) {
    if (step.substr(0, prefix.size()) != prefix || step.size() == prefix.size()) return -1;
    int n = 0;
    for (char ch : step.substr(prefix.size())) {
      if (ch < '0' || ch > '9') return -1;
      n = n * 10 + (ch - '0');
    }
    return n;
  };
  if (const int n = number(kBarStep); n >= 0 && n < kBarSteps) return n;
  if (const int n = number(kRowStep); n >= 1 && n <= L::kRows) return kBarSteps - 1 + n;
  return -1;
}

std::string reveal_name(int index) {
  return index < kBarSteps ? std::string(kBarStep) + std::to_string(index)
                           : std::string(kRowStep) + std::to_string(index - kBarSteps + 1);
}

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
  m.step_delay = 0;
  m.step_name = reveal_name(0);  // the reveal starts on the next tick
  next_reveal_ms_ = ctx.clock.monotonic_ms();
  try {
    read_board(m);
  } catch (const std::exception& e) {
    report("read", e);
  }
}

void PLACAR::reveal() {
  const int index = reveal_index(m.step_name);
  if (index < kBarSteps) {
    click_sound();
    m.step_name = reveal_name(index + 1);
    return;
  }
  const int row = index - kBarSteps + 1;
  if (m.board_points[row] != 0) {
    click_sound();
    Control& name = ctl(L::name_label(row));
    Control& amount = ctl(L::amount_label(row));
    name.visible = amount.visible = true;
    name.caption = m.board_name[row];
    amount.caption = amount_text(m.board_points[row], Digits::plain);
  }
  if (row < L::kRows)
    m.step_name = reveal_name(index + 1);
  else
    cancel_step(m);
}

void PLACAR::on_timer(Timer&) {
  if (reveal_index(m.step_name) >= 0) {
    // One reveal step per beat; the reveal steps do not look at the delay.
    if (ctx.clock.monotonic_ms() < next_reveal_ms_) return;
    reveal();
    next_reveal_ms_ = ctx.clock.monotonic_ms() + kRevealPaceMs;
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
  hand_over(screen::NOMES);
}

void PLACAR::step_entrar() {
  cancel_step(m);
  hand_over(screen::VALENDO);
}

std::optional<int64_t> PLACAR::next_wake() const {
  if (!timergeral_.enabled) return std::nullopt;
  if (reveal_index(m.step_name) >= 0) return next_reveal_ms_;
  return step_wake(timergeral_);
}

std::vector<std::string> PLACAR::pictures_used() const { return {std::string(L::kStartPressed)}; }

std::span<const KeyBinding> PLACAR::keys() const { return L::kKeys; }

std::span<const FocusEntry> PLACAR::focus_order() const { return L::kFocus; }

}  // namespace ql

#include "screens/valendo.h"

#include <array>

#include "bank/drawing.h"
#include "bank/ladder.h"
#include "platform/report.h"
#include "screens/valendo_layout.h"

namespace ql {

namespace L = layout::valendo;

namespace {

constexpr int16_t kWaitDelay = 3;

}  // namespace

VALENDO::VALENDO(Context& context, ValendoMemory& memory) : Screen(context, screen::VALENDO), memory_(memory) {
  background = std::string(L::kBackground);
  controls = L::controls();
  hold_timers({&timergeral_});
  players = {{"VALOR"}};
}

const std::array<Step<VALENDO>, 2> VALENDO::kSteps{{
    {"WAIT", &VALENDO::wait_step}, {kAnyOtherStep, &VALENDO::show_question_screen},  // in practice the empty name
}};

void VALENDO::on_load() {
  // The pictures are loaded with the screen.
  for (Control& c : controls) set_picture(c, c.picture);
}

void VALENDO::on_activate() {
  cancel_step(m);
  frame_stamp_ = take(ctx.clock);
  // The logo is there from the start, not an empty box: the frame the flicker last showed (the
  // fourth, before the first visit), so it changes a second later.
  show_logo_frame(memory_.frame_count == 0 ? 4 : memory_.frame_count);
  ctl("JOGAR").visible = quick_announcements(m);
  if (sounds_on(m)) sound("\\sons\\VALOR.wav");
  schedule_step(m, ctx.clock, "WAIT", kWaitDelay);
}

void VALENDO::show_logo_frame(int frame) {
  static constexpr std::array<const char*, 4> kFrames{"Image1", "Image2", "Image3", "Image4"};
  for (int i = 0; i < 4; ++i) {
    Control& c = ctl(kFrames[i]);
    c.visible = i + 1 == frame;
    if (c.visible) {
      c.rect.x = L::kLogo.x;
      c.rect.y = L::kLogo.y;
    }
  }
}

void VALENDO::animate() {
  if (elapsed_seconds(frame_stamp_, ctx.clock) < 1) return;
  memory_.frame_count = static_cast<int16_t>(memory_.frame_count % 4 + 1);
  show_logo_frame(memory_.frame_count);
  if (memory_.frame_count == 4) memory_.frame_count = 0;
  frame_stamp_ = take(ctx.clock);
}

void VALENDO::on_timer(Timer&) {
  animate();
  run_due_step<VALENDO>();
}

void VALENDO::wait_step() { announce(); }

bool VALENDO::announce() {
  cancel_step(m);
  try {
    draw_question(m, memory_.fresh, ctx.rng);
  } catch (const std::exception& e) {
    // A bank that cannot give a question (changed behind the game's back): the game ends with
    // what was won so far, through the winnings screen that stores it.
    report_error("no question could be drawn, the game ends with what was won", e);
    const LadderEntry* entry = ladder_entry(m.climb.level);
    m.climb.prize_final = entry ? entry->stop : 0;
    hand_over(screen::QTGANHOU);
    return false;
  }
  apply_ladder_entry(m, ctl("fundo_valores"), ctx.clock, [this](const std::string& voice) { play("VALOR", voice); });
  // The stake in words too, for a player with the sounds off.
  if (const LadderEntry* entry = ladder_entry(m.climb.level)) {
    Control& stake = ctl("STAKE");
    stake.caption = m.climb.level == kLadder.back().level ? std::string(word(Word::stake_million))
                                                          : fill(word(Word::stake), {amount_text(entry->right)});
    stake.visible = true;
  }
  prepare_question_screen(ctx, memory_.ahead);
  return true;
}

// At the quick pace a click or Enter goes straight to the question: drawn now when the wait
// before the announcement has not run yet.
void VALENDO::skip_to_question() {
  if (!quick_announcements(m)) return;
  if (m.step_name == "WAIT" && !announce()) return;
  show_question_screen();
}

void VALENDO::on_key(const Input& in) {
  if (in.key == KeyCode::Enter) skip_to_question();
}

void VALENDO::show_question_screen() { hand_over(screen::TJOGO); }

std::optional<int64_t> VALENDO::next_wake() const {
  if (!timergeral_.enabled) return std::nullopt;
  return earliest({step_wake(timergeral_), second_mark_ms(frame_stamp_, 1)});
}

}  // namespace ql

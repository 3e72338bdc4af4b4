#include "screens/valendo.h"

#include <array>
#include <cstdio>

#include "bank/drawing.h"
#include "bank/ladder.h"
#include "shell/frame.h"

namespace ql {

namespace {

constexpr Rect kLogo{23, 12, 173, 114};
constexpr int16_t kWaitDelay = 3;

}  // namespace

VALENDO::VALENDO(Context& context, ValendoMemory& memory) : Screen(context, "VALENDO"), memory_(memory) {
  background = "\\img\\fundo_valendo.jpg";
  controls = {
      {.kind = ControlKind::Picture, .name = "Image1", .rect = kLogo, .visible = false},
      {.kind = ControlKind::Picture, .name = "Image2", .rect = {12, 23, 173, 114}, .visible = false},
      {.kind = ControlKind::Picture, .name = "Image3", .rect = kLogo, .visible = false},
      {.kind = ControlKind::Picture, .name = "Image4", .rect = kLogo, .visible = false},
      {.kind = ControlKind::Picture, .name = "fundo_valores", .rect = {392, 12, 32, 32}, .visible = false},
  };
  timers = {{"TIMERGERAL"}};
  players = {{"VALOR"}};
}

void VALENDO::on_load() {
  // Logo A on Image1 and Image3, logo B on Image2 and Image4.
  for (const char* name : {"Image1", "Image3"}) set_picture(ctl(name), "\\img\\logo_a.jpg");
  for (const char* name : {"Image2", "Image4"}) set_picture(ctl(name), "\\img\\logo_b.jpg");
  set_picture(ctl("fundo_valores"), "\\img\\marcador.jpg");
}

void VALENDO::on_activate() {
  cancel_step(m);
  ctx.frame.center_screen(*this);
  frame_stamp_ = take(ctx.clock);
  if (m.silent == "N") sound("\\sons\\VALOR.wav");
  schedule_step(m, ctx.clock, "WAIT", kWaitDelay);
}

void VALENDO::animate() {
  if (elapsed_seconds(frame_stamp_, ctx.clock) < 1) return;
  memory_.frame_count = static_cast<int16_t>(memory_.frame_count % 4 + 1);
  static constexpr std::array<const char*, 4> kFrames{"Image1", "Image2", "Image3", "Image4"};
  for (int i = 0; i < 4; ++i) {
    Control& c = ctl(kFrames[i]);
    c.visible = i + 1 == memory_.frame_count;
    if (c.visible) {
      c.rect.x = kLogo.x;
      c.rect.y = kLogo.y;
    }
  }
  if (memory_.frame_count == 4) memory_.frame_count = 0;
  frame_stamp_ = take(ctx.clock);
}

void VALENDO::on_timer(Timer&) {
  animate();
  if (!step_is_due(m, ctx.clock, false)) return;
  ctx.trace.line("step", "VALENDO " + m.step_name);
  if (m.step_name == "WAIT")
    wait_step();
  else
    hand_over();
}

void VALENDO::wait_step() {
  cancel_step(m);
  try {
    draw_question(m, memory_.fresh, ctx.rng);
  } catch (const std::exception& e) {
    // A bank that cannot give a question (changed behind the game's back): the game ends with
    // what was won so far, through the winnings screen that stores it.
    std::fprintf(stderr, "quizladder: no question could be drawn, the game ends with what was won: %s\n", e.what());
    const LadderEntry* entry = ladder_entry(m.level);
    m.prize_final = entry ? entry->stop : 0;
    timer("TIMERGERAL").enabled = false;
    ctx.frame.show("QTGANHOU");
    ctx.frame.unload(name());
    return;
  }
  apply_ladder_entry(m, ctl("fundo_valores"), ctx.clock, [this](const std::string& voice) { play("VALOR", voice); });
}

void VALENDO::hand_over() {
  timer("TIMERGERAL").enabled = false;
  ctx.frame.show("TJOGO");
  ctx.frame.unload(name());
}

std::optional<int64_t> VALENDO::next_wake() const {
  if (!timers[0].enabled) return std::nullopt;
  const int64_t frame_due = second_mark_ms(frame_stamp_, 1);
  const auto step_due = step_due_ms(m, ctx.clock, false);
  return step_due ? std::min(*step_due, frame_due) : frame_due;
}

}  // namespace ql

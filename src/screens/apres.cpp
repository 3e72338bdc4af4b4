#include "screens/apres.h"

#include "screens/apres_layout.h"

namespace ql {

namespace L = layout::apres;

APRES::APRES(Context& context) : Screen(context, screen::APRES) {
  controls = L::controls();
  hold_timers({&timer1_});
}

void APRES::on_activate() {
  back_color = colors::kBlack;
  Control& video = ctl("animacao");
  video.visible = true;
  video.rect.x = L::kVideoLeft;
  video.rect.y = L::kVideoTop;
  video_open(std::string(L::kVideo));
  video_play();
  opening_.arm(ctx.clock, "MENU", L::kOpeningSeconds);
  take_stamp(m, ctx.clock);
}

void APRES::on_timer(Timer&) {
  m.now_stamp = stamp_text(ctx.clock.local_time());
  if (opening_.due(ctx.clock)) show_menu();
}

void APRES::on_mouse_down(const Input&) {
  ctl("animacao").visible = false;
  video_close();
  show_menu();
}

void APRES::on_key(const Input& in) { on_mouse_down(in); }

void APRES::show_menu() {
  opening_.disarm();
  hand_over(screen::TELAPRI);
}

std::optional<int64_t> APRES::next_wake() const {
  if (!timer1_.enabled) return std::nullopt;
  return opening_.due_ms(ctx.clock);
}

}  // namespace ql

// APRES: the opening video in its window on black. The main menu comes after 17 seconds, or at
// once when the player presses a mouse button anywhere on the screen (the video too).
#pragma once

#include "shell/screen.h"

namespace ql {

class APRES final : public Screen {
 public:
  explicit APRES(Context& ctx);
  void on_activate() override;
  void on_timer(Timer& t) override;
  void on_mouse_down(const Input& in) override;
  void on_key(const Input& in) override;  // any key cuts the opening short, as a press does
  std::optional<int64_t> next_wake() const override;

 private:
  void show_menu();

  Timer timer1_;          // Timer1
  SecondsClock opening_;  // the 17 seconds of the opening
};

}  // namespace ql

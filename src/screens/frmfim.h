// FRMFIM: the way out. The credits picture, the question bank's asked-marks reset, the goodbye
// voice, and six seconds later the end of the program.
#pragma once

#include "shell/screen.h"

namespace ql {

class FRMFIM final : public Screen {
 public:
  explicit FRMFIM(Context& ctx);
  void on_activate() override;
  void on_timer(Timer& t) override;
  std::optional<int64_t> next_wake() const override;

  static const std::array<Step<FRMFIM>, 1> kSteps;

 private:
  void end();

  Timer timergeral_;  // TIMERGERAL
};

}  // namespace ql

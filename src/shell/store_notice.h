// A store the game could not write to while playing (a full disk): the player is told once, on
// screen, and the game goes on from what it holds in memory.
#pragma once

#include <optional>

#include "platform/controls.h"
#include "shell/module1.h"

namespace ql {

// Sets the notice on the first failed write of the run; later ones go to standard error only.
void tell_store_failure(Module1& m);

// The notice as a band drawn over the bottom of the screen on show; nothing when there is none.
std::optional<Control> store_notice_control(const Module1& m);

}  // namespace ql

// A store the game could not write to while playing (a full disk) or at all: the player is told
// once, on screen, until the main menu has been shown and left, and the game goes on from what
// it holds in memory.
#pragma once

#include <optional>

#include "platform/controls.h"
#include "shell/module1.h"

namespace ql {

// Sets the notice on the first failed write of the run; later ones go to standard error only.
void tell_store_failure(Module1& m);

// PARAM.OCX cannot be written this run (a read-only file or folder, or a damaged file): the game
// plays, and the player is told once that nothing will be saved.
void tell_nothing_saved(Module1& m);

// The notice as a band drawn at `place` (the screen's notice_place), letting clicks through;
// nothing when there is none.
std::optional<Control> store_notice_control(const Module1& m, const Rect& place);

}  // namespace ql

// Every screen of the game, by name.
#pragma once

#include "shell/frame.h"
#include "shell/startup.h"

namespace ql {

void register_screens(Frame& frame, StartupOptions startup);

}  // namespace ql

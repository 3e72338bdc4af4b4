// What every screen is handed: the shared record and the services of the machine.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/speech.h"
#include "shell/module1.h"

namespace ql {

class Frame;

// --trace: one line per screen shown, activated or unloaded, per step run and per media call.
struct Trace {
  bool on = false;
  void line(std::string_view what, std::string_view detail) const {
    if (on)
      std::fprintf(stderr, "[trace] %.*s %.*s\n", static_cast<int>(what.size()), what.data(),
                   static_cast<int>(detail.size()), detail.data());
  }
};

struct Context {
  Module1& m;
  const Clock& clock;
  Random& rng;
  Backend& backend;
  AssetIndex& assets;
  Speaker& speech;
  Frame& frame;
  Trace& trace;
};

}  // namespace ql

#include "screens/registry.h"

#include "game/tjogo.h"

namespace ql {

void register_screens(Frame& frame, StartupOptions startup) {
  frame.register_screen("FUNDOBLK", [startup](Context& ctx) { return std::make_unique<FUNDOBLK>(ctx, startup); });
  frame.register_screen("TJOGO", [](Context& ctx) { return std::make_unique<TJOGO>(ctx); });
}

}  // namespace ql

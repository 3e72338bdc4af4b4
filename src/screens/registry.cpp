#include "screens/registry.h"

namespace ql {

void register_screens(Frame& frame, StartupOptions startup) {
  frame.register_screen("FUNDOBLK", [startup](Context& ctx) { return std::make_unique<FUNDOBLK>(ctx, startup); });
}

}  // namespace ql

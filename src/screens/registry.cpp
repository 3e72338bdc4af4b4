#include "screens/registry.h"

#include <memory>

#include "bank/drawing.h"
#include "screens/qtganhou.h"
#include "screens/telapri_standin.h"
#include "screens/valendo.h"

#include "game/tjogo.h"

namespace ql {

void register_screens(Frame& frame, StartupOptions startup) {
  if (!startup.check_bank) startup.check_bank = check_question_bank;
  frame.register_screen("FUNDOBLK", [startup](Context& ctx) { return std::make_unique<FUNDOBLK>(ctx, startup); });
  frame.register_screen("TELAPRI", [](Context& ctx) { return std::make_unique<TelapriStandIn>(ctx); });
  auto valendo = std::make_shared<ValendoMemory>();
  frame.register_screen("VALENDO", [valendo](Context& ctx) { return std::make_unique<VALENDO>(ctx, *valendo); });
  frame.register_screen("QTGANHOU", [](Context& ctx) { return std::make_unique<QTGANHOU>(ctx); });

  frame.register_screen("TJOGO", [](Context& ctx) { return std::make_unique<TJOGO>(ctx); });
}

}  // namespace ql

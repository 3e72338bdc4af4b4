#include "screens/registry.h"

#include <memory>

#include "bank/drawing.h"
#include "screens/apres.h"
#include "screens/frmfim.h"
#include "screens/nomes.h"
#include "screens/placar.h"
#include "screens/qtganhou.h"
#include "screens/telapri.h"
#include "screens/tregras.h"
#include "screens/valendo.h"

#include "game/tjogo.h"

namespace ql {

void register_screens(Frame& frame, StartupOptions startup) {
  if (!startup.check_bank) startup.check_bank = check_question_bank;
  frame.register_screen("FUNDOBLK", [startup](Context& ctx) { return std::make_unique<FUNDOBLK>(ctx, startup); });
  frame.register_screen("APRES", [](Context& ctx) { return std::make_unique<APRES>(ctx); });
  frame.register_screen("TELAPRI", [](Context& ctx) { return std::make_unique<TELAPRI>(ctx); });
  frame.register_screen("TREGRAS", [](Context& ctx) { return std::make_unique<TREGRAS>(ctx); });
  frame.register_screen("NOMES", [](Context& ctx) { return std::make_unique<NOMES>(ctx); });
  frame.register_screen("PLACAR", [](Context& ctx) { return std::make_unique<PLACAR>(ctx); });
  frame.register_screen("FRMFIM", [](Context& ctx) { return std::make_unique<FRMFIM>(ctx); });
  auto valendo = std::make_shared<ValendoMemory>();
  frame.register_screen("VALENDO", [valendo](Context& ctx) { return std::make_unique<VALENDO>(ctx, *valendo); });
  frame.register_screen("QTGANHOU", [](Context& ctx) { return std::make_unique<QTGANHOU>(ctx); });

  frame.register_screen("TJOGO", [](Context& ctx) { return std::make_unique<TJOGO>(ctx); });
}

}  // namespace ql

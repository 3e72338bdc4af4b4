// Glossary. The game keeps its own names for screens, steps, controls and flags; they are the
// keys of the tables. What each means:
//
// Screens
//   FUNDOBLK  the black backdrop behind every screen; it opens the stores at start-up
//   APRES     the opening: logo animation and theme, cut short by any key or click
//   TELAPRI   the main menu: play (JOGAR), rules (REGRAS), exit (SAIR)
//   TREGRAS   the rules, page by page (botao 0 exit, 1 previous, 2 next)
//   NOMES     the name entry that opens every game (ENTRAR enter, VOLTAR back)
//   PLACAR    the scoreboard of the ten best before each game; it can be cleared
//   ESTAT     the player's statistics ("estatisticas"), from the menu (S)
//   VALENDO   the announcement of the next stake ("for how much"), then the question
//   TJOGO     the question screen with the answer clock and the six helps
//   QTGANHOU  what was won ("how much you won"): the prize picture, then the menu
//   FRMFIM    the farewell before the program ends
//   VEZ       a party's turn banner ("vez", turn): whose turn it is, in their colour
//   FESTA     a party's table at its end ("festa", party): places, rungs, prizes, the winner
//
// Step families (the pending step's name in the shared record)
//   BOTAO ...              a button was pressed: its step runs once its pressed look has shown
//   ESPERA ...             a wait ("espera") before the named thing happens
//   QUALE...               "which is it": a help's display closes (placards, guests)
//   FIM DO TEMPO           time is up on the answer clock
//
// Phases of the question screen beside its steps (TJOGO::Phase)
//   PISCA                  the right answer blinks
//   PARARSIMNAO            the stop asked, waiting for yes or no
// The scoreboard's reveal (BARRA0-9 a click each, then NOMES1-10 a row each) is a position
// the screen counts, PLACAR::reveal_at_.
//
// Control families
//   escolha 0-2            the yes, no and stop buttons of the question screen
//   resposta 0-3           the answer labels; Image1-4 the answers' pictures on a picture question
//   PULO1-3                the three skips; COLEGAS the guests; APLACAS the audience's placards;
//   CARTAS                 the cards
//   PERCENTUAL_PLACA/CONV  the placards' shares and the guests' answers
//   FX...                  effect images and labels (pressed looks, the seconds left on FXLabel1)
//   TIMERGERAL             each screen's step timer; Timergeral1 the answer clock
//   BARRA 0-19, TAXA 0-3   the statistics' bars: a recent game's rung ("barra", bar), a class's
//                          rate of right answers ("taxa", rate)
//
// Flags and marks in the shared record
//   used_pulo1-3, used_colegas, used_placas, used_cartas   a help has been used this game
//   status_mark            ACERTOU right, ERROU wrong, PULOU skipped, PAROU stopped (QuestionOutcome)
//   silent                 "N" sounds on ("not silent"), "S" sounds off
//   prize_stop / _wrong / _right / _final   what a stop, a wrong answer or a right answer
//                          would take home, and what was taken
#include "screens/registry.h"

#include <array>
#include <memory>

#include "bank/bank_file.h"
#include "bank/drawing.h"
#include "bank/param_store.h"
#include "screens/apres.h"
#include "screens/estat.h"
#include "screens/festa.h"
#include "screens/frmfim.h"
#include "screens/nomes.h"
#include "screens/placar.h"
#include "screens/qtganhou.h"
#include "screens/telapri.h"
#include "screens/tregras.h"
#include "screens/valendo.h"
#include "screens/vez.h"

#include "game/tjogo.h"

namespace ql {

namespace {

// The screen of each thing that may happen next, in the order of Next.
constexpr std::array<NextScreen, kNextCount> kNextScreens{{
    {Next::stake, screen::VALENDO},
    {Next::turn, screen::VEZ},
    {Next::menu, screen::TELAPRI},
    {Next::party_table, screen::FESTA},
}};
static_assert(
    [] {
      for (std::size_t i = 0; i < kNextScreens.size(); ++i)
        if (static_cast<std::size_t>(kNextScreens[i].next) != i) return false;
      return true;
    }(),
    "kNextScreens has a row for every Next, in its order");

}  // namespace

void register_screens(Frame& frame, StartupOptions startup) {
  if (!startup.check_bank) startup.check_bank = check_question_bank;
  if (!startup.param_layout) startup.param_layout = &param_layout();
  if (!startup.bank_layout) startup.bank_layout = &bank_layout();
  frame.set_next_screens(kNextScreens);
  frame.register_screen(screen::FUNDOBLK, [startup](Context& ctx) { return std::make_unique<FUNDOBLK>(ctx, startup); });
  frame.register_screen(screen::APRES, [](Context& ctx) { return std::make_unique<APRES>(ctx); });
  auto ranges = std::make_shared<QuestionRanges>();
  frame.register_screen(screen::TELAPRI, [ranges](Context& ctx) { return std::make_unique<TELAPRI>(ctx, *ranges); });
  frame.register_screen(screen::TREGRAS, [](Context& ctx) { return std::make_unique<TREGRAS>(ctx); });
  frame.register_screen(screen::NOMES, [](Context& ctx) { return std::make_unique<NOMES>(ctx); });
  frame.register_screen(screen::PLACAR, [](Context& ctx) { return std::make_unique<PLACAR>(ctx); });
  frame.register_screen(screen::ESTAT, [](Context& ctx) { return std::make_unique<ESTAT>(ctx); });
  frame.register_screen(screen::FRMFIM, [](Context& ctx) { return std::make_unique<FRMFIM>(ctx); });
  auto valendo = std::make_shared<ValendoMemory>();
  frame.register_screen(screen::VALENDO, [valendo](Context& ctx) { return std::make_unique<VALENDO>(ctx, *valendo); });
  frame.register_screen(screen::QTGANHOU, [](Context& ctx) { return std::make_unique<QTGANHOU>(ctx); });
  frame.register_screen(screen::VEZ, [](Context& ctx) { return std::make_unique<VEZ>(ctx); });
  frame.register_screen(screen::FESTA, [](Context& ctx) { return std::make_unique<FESTA>(ctx); });

  frame.register_screen(screen::TJOGO,
                        [valendo](Context& ctx) { return std::make_unique<TJOGO>(ctx, valendo->ahead); });
}

}  // namespace ql

#include "screens/vez.h"

#include "bank/ladder.h"
#include "bank/party_games.h"
#include "screens/vez_layout.h"
#include "shell/helps.h"

namespace ql {

namespace L = layout::vez;

VEZ::VEZ(Context& context) : Screen(context, screen::VEZ) {
  background = std::string(L::kBackground);
  controls = L::controls(*m.language);
  hold_timers({&timergeral_});
  players = {{"SOM"}};
}

const std::array<Step<VEZ>, 1> VEZ::kSteps{{
    // "Go on": the banner has shown long enough.
    {"SEGUE", &VEZ::play_turn},
}};

void VEZ::on_activate() {
  cancel_step(m);
  if (!m.party.on()) {  // nothing to take turns in (a party ended behind the banner's back)
    hand_over(screen::TELAPRI);
    return;
  }
  begin_turn(m);
  const PartyPlayer& p = m.party.current();
  ctx.trace.line("turn", p.name);
  ctl("PALAVRAS").caption = std::string(word(Word::your_turn));
  Control& name = ctl("JOGADOR");
  name.caption = p.name;
  name.fore = m.party.colour();
  ctl("FAIXA").back = ctl("FAIXA2").back = m.party.colour();
  int helps_left = 0;
  for (const HelpRecord& help : kHelpRecords) helps_left += p.climb.*help.used == kFalse ? 1 : 0;
  const std::string left =
      fill(word(helps_left == 1 ? Word::helps_left_one : Word::helps_left_many), {std::to_string(helps_left)});
  ctl("SUBIDA").caption = fill(word(Word::turn_climb), {std::to_string(party_next_level(p)), std::to_string(kTopRung),
                                                        amount_text(party_winnings(p)), left});
  show_standings();
  if (sounds_on(m)) play("SOM", std::string(L::kJingle));
  schedule_step(m, ctx.clock, "SEGUE", L::kShowSeconds);
}

void VEZ::show_standings() {
  for (std::size_t i = 0; i < m.party.players().size() && i < kPartyMax; ++i) {
    const PartyPlayer& p = m.party.players()[i];
    Control& line = ctl("POSICAO", static_cast<int>(i));
    line.caption =
        p.name + "   " + amount_text(party_winnings(p)) + (p.ending ? std::string(word(Word::turn_done)) : "");
    line.fore = kPlayerColours[i];
    line.visible = true;
  }
}

void VEZ::on_timer(Timer&) { run_due_step<VEZ>(); }

void VEZ::on_click(Control& c) {
  if (c.name == "SEGUIR") {
    click_sound();
    play_turn();
  } else if (c.name == "ENCERRAR") {
    click_sound();
    ask_end(true);
  } else if (c.name == "NAO") {
    click_sound();
    ask_end(false);
  } else if (c.name == "SIM") {
    click_sound();
    end_party();
  }
}

void VEZ::play_turn() {
  cancel_step(m);
  hand_over(screen::VALENDO);
}

// While the question shows, the banner waits and only its answers take clicks.
void VEZ::ask_end(bool asking) {
  for (const char* part : {"CAIXA", "PERGUNTA", "SIM", "NAO", "SIM_TEXTO", "NAO_TEXTO"}) ctl(part).visible = asking;
  for (const char* button : {"SEGUIR", "ENCERRAR"}) ctl(button).enabled = !asking;
  for (int i = 0; i < static_cast<int>(kPartyMax); ++i) {
    Control& line = ctl("POSICAO", i);
    line.visible = !asking && i < static_cast<int>(m.party.players().size());
  }
  if (asking) {
    cancel_step(m);
    ctx.trace.line("caption", ctl("PERGUNTA").caption);
  } else {
    schedule_step(m, ctx.clock, "SEGUE", L::kShowSeconds);
  }
}

void VEZ::end_party() {
  // Everyone sees who won before the menu.
  end_party_early(m, ctx.clock);
  hand_over(Next::party_table);
}

std::optional<int64_t> VEZ::next_wake() const { return step_wake(timergeral_); }

std::span<const KeyBinding> VEZ::keys() const { return L::kKeys; }
std::span<const FocusEntry> VEZ::focus_order() const { return L::kFocus; }

}  // namespace ql

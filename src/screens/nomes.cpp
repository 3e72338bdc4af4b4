#include "screens/nomes.h"

#include <array>

#include <cctype>

#include "game/new_game.h"
#include "platform/text.h"
#include "screens/nomes_layout.h"

namespace ql {

namespace L = layout::nomes;

namespace {

constexpr const char* kCaret = "|";

}  // namespace

NOMES::NOMES(Context& context) : Screen(context, screen::NOMES) {
  background = std::string(L::kBackground);
  controls = L::controls();
  hold_timers({&timergeral_});
}

const std::array<Step<NOMES>, 4> NOMES::kSteps{{
    {"BOTAO ENTRAR", &NOMES::step_entrar},
    {"BOTAO VOLTAR", &NOMES::step_voltar},
    {"BOTAO SAIR", &NOMES::step_sair},
    {"WAIT", &NOMES::step_wait},
}};

void NOMES::on_activate() {
  cancel_step(m);
  start_new_game(m);
  Control& field = ctl("campo_nome");
  field.caption.clear();
  if (sounds_on(m)) sound(std::string(L::kWelcome));
  field.caption = kCaret;
  field.visible = true;
  field.enabled = true;
  next_caret_ms_ = ctx.clock.monotonic_ms() + kCaretPaceMs;
  if (m.party.gathering()) show_party_names();
}

void NOMES::clear_field() {
  m.typed_name.clear();
  m.letters_typed = 0;
  ctl("campo_nome").caption = kCaret;
  next_caret_ms_ = ctx.clock.monotonic_ms();
}

void NOMES::show_party_names(std::string_view problem) {
  const auto& players = m.party.players();
  std::string text = fill(word(Word::party_players), {std::to_string(kPartyMax)});
  for (std::size_t i = 0; i < players.size(); ++i) text += "\n" + std::to_string(i + 1) + ". " + players[i].name;
  text += "\n";
  // A problem is said as a sentence, whatever case the party's words give it.
  std::string said(problem);
  if (!said.empty()) said.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(said.front())));
  text +=
      problem.empty() ? word(players.size() >= kPartyMin ? Word::party_enter_or_start : Word::party_type_name) : said;
  Control& list = ctl("FESTA_NOMES");
  list.caption = std::move(text);
  list.visible = true;
  ctl("FESTA_PAINEL").visible = true;
  if (!problem.empty()) ctx.trace.line("caption", problem);
}

void NOMES::enter_party_name() {
  Party& party = m.party;
  if (m.typed_name.empty()) {
    if (party.players().size() < kPartyMin) return show_party_names(word(Word::party_two_at_least));
  } else {
    if (std::string problem = party.add_player(m.typed_name, *m.language); !problem.empty())
      return show_party_names(problem);
    ctx.trace.line("player", m.typed_name);
    clear_field();
    if (party.players().size() < kPartyMax) return show_party_names();
  }
  click_sound();
  party.start();
  hand_over(Next::turn);
}

// From ENTRAR to the scoreboard ENTRAR again does not start over: good luck is wished once.
bool NOMES::entering() const { return m.step_name == "BOTAO ENTRAR" || m.step_name == "WAIT"; }

void NOMES::on_key(const Input& in) {
  if (in.key != KeyCode::Letter && in.key != KeyCode::Backspace) return;
  if (in.key == KeyCode::Letter && !std::isalpha(static_cast<unsigned char>(in.letter))) return;
  // The field takes as many letters as the scoreboard keeps; taking one back always works.
  if (in.key == KeyCode::Letter && m.letters_typed >= static_cast<int16_t>(L::kMaxLetters)) return;
  Control& field = ctl("campo_nome");
  if (field.caption == kCaret) field.caption.clear();
  sound(std::string(L::kKeySound));
  if (in.key == KeyCode::Letter) {
    m.typed_name += static_cast<char>(std::toupper(static_cast<unsigned char>(in.letter)));
    field.caption = m.typed_name;
    ++m.letters_typed;
    return;
  }
  if (m.letters_typed == 0) return;
  --m.letters_typed;
  m.typed_name.pop_back();
  field.caption = m.typed_name;
  // The caret comes back at once, then blinks at its pace.
  if (m.letters_typed == 0) next_caret_ms_ = ctx.clock.monotonic_ms();
}

bool NOMES::field_holds_a_name() const {
  const std::string_view text = trim_blanks(ctl("campo_nome").caption);
  return !text.empty() && text.front() >= 'A' && text.front() <= 'Z';
}

void NOMES::on_click(Control& c) {
  // The on-screen letters type as the keyboard's do.
  if (c.name == L::kLetterKey)
    return on_key(Input{.kind = InputKind::Key, .key = KeyCode::Letter, .letter = static_cast<char>('A' + c.index)});
  if (c.name == L::kBackKey) return on_key(Input{.kind = InputKind::Key, .key = KeyCode::Backspace});
  if (c.name == "ENTRAR" && m.party.gathering()) return enter_party_name();
  if (c.name == "VOLTAR" || c.name == "SAIR") m.party.end();
  for (const L::Button& b : L::kButtons) {
    if (c.name != b.zone) continue;
    if (b.zone == "ENTRAR" && (!field_holds_a_name() || entering())) return;
    press_button(b.image, std::string(b.pressed), std::string(b.step));
  }
}

void NOMES::blink_caret() {
  if (m.letters_typed != 0 || ctx.clock.monotonic_ms() < next_caret_ms_) return;
  Control& field = ctl("campo_nome");
  field.caption = m.caret_phase == 0 ? "" : kCaret;
  m.caret_phase = static_cast<int16_t>(m.caret_phase == 0 ? 1 : 0);
  next_caret_ms_ = ctx.clock.monotonic_ms() + kCaretPaceMs;
}

void NOMES::on_timer(Timer&) {
  blink_caret();
  run_due_step<NOMES>();
}

void NOMES::step_entrar() {
  if (sounds_on(m)) sound(std::string(L::kGoodLuck));
  schedule_step(m, ctx.clock, "WAIT", 1);
}

void NOMES::step_voltar() { hand_over(screen::TELAPRI); }

void NOMES::step_sair() { hand_over(screen::FRMFIM); }

void NOMES::step_wait() {
  m.player_name = ctl("campo_nome").caption;
  hand_over(screen::PLACAR);
}

std::optional<int64_t> NOMES::next_wake() const {
  const bool blinking = timergeral_.enabled && m.letters_typed == 0;
  return earliest({step_wake(timergeral_), blinking ? std::optional(next_caret_ms_) : std::nullopt});
}

std::vector<std::string> NOMES::pictures_used() const {
  std::vector<std::string> out;
  for (const L::Button& b : L::kButtons) out.emplace_back(b.pressed);
  return out;
}

std::span<const KeyBinding> NOMES::keys() const { return L::kKeys; }

std::span<const FocusEntry> NOMES::focus_order() const { return L::kFocus; }

}  // namespace ql

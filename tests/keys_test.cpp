// Every key the game binds does exactly what the click on its control does: two runs of the same
// game, one clicking and one pressing the key, must show, sound and schedule the same things.
#include <gtest/gtest.h>

#include <functional>

#include "driver.h"
#include "fixtures.h"

namespace ql {
namespace {

struct Press {
  KeyCode key;
  int value = 0;  // the letter, the digit or the function key's number
};

struct KeyCase {
  const char* what;
  const char* first_screen;
  std::function<void(Driver&)> setup;  // brings the screen to where the key is pressed
  Press press;
  const char* control;
  int index = -1;
};

// What a player could see and hear, and what is scheduled.
struct Outcome {
  std::string screen, step;
  int delay = 0;
  std::vector<std::string> calls, controls;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << o.screen << " step '" << o.step << "' " << o.delay;
  for (const auto& c : o.calls) *os << "\n  call " << c;
  for (const auto& c : o.controls) *os << "\n  control " << c;
}

Outcome outcome(Driver& d, size_t calls_before) {
  Outcome o{d.active_name(), d.m().step_name, d.m().step_delay, {}, {}};
  const auto& calls = d.backend().calls();
  for (size_t i = calls_before; i < calls.size(); ++i)
    o.calls.push_back(calls[i].kind + " " + calls[i].target + " " + calls[i].name);
  if (Screen* s = d.active())
    for (const Control& c : s->controls)
      o.controls.push_back(c.name + "(" + std::to_string(c.index) + ") " + std::to_string(c.visible) +
                           std::to_string(c.enabled) + " " + c.picture + " " + c.caption);
  return o;
}

class Keys : public ::testing::Test {
 protected:
  // One run on its own copy of the same stores; `act` clicks or presses. The outcome right
  // after the act and once its steps have had two seconds.
  std::pair<Outcome, Outcome> play(const KeyCase& c, const std::function<void(Driver&)>& act) {
    qltest::TempDir dir;
    qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(4));
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
    Driver d(DriverOptions{.game_dir = dir.path(), .first_screen = c.first_screen});
    d.start();
    if (c.setup) c.setup(d);
    const size_t before = d.backend().calls().size();
    act(d);
    Outcome now = outcome(d, before);
    d.advance(2000);
    return {now, outcome(d, before)};
  }
};

void to_question(Driver& d) { ASSERT_TRUE(d.advance_until_screen("TJOGO", 30'000)); }
void picked(Driver& d) {
  to_question(d);
  ASSERT_TRUE(d.click("resposta", 1));
}

TEST_F(Keys, EachKeyDoesWhatItsClickDoes) {
  auto type_name = [](Driver& d) {
    for (char letter : std::string("ANA")) d.press_letter(letter);
  };
  auto rules_page_two = [](Driver& d) {
    ASSERT_TRUE(d.click("botao", 2));
    d.advance(1500);
  };
  // Between two beats of the reveal, so a click's press and release fall in the same beat.
  auto during_reveal = [](Driver& d) { d.advance(10); };
  auto asked_to_clear = [](Driver& d) {
    d.advance(3000);
    ASSERT_TRUE(d.click("Image1"));
  };
  const KeyCase cases[] = {
      {"menu: play", "TELAPRI", nullptr, {KeyCode::Letter, 'P'}, "JOGAR"},
      {"menu: rules", "TELAPRI", nullptr, {KeyCode::Letter, 'R'}, "REGRAS"},
      {"menu: exit", "TELAPRI", nullptr, {KeyCode::Escape}, "SAIR"},
      {"rules: next", "TREGRAS", nullptr, {KeyCode::Right}, "botao", 2},
      {"rules: previous", "TREGRAS", rules_page_two, {KeyCode::Left}, "botao", 1},
      {"rules: exit", "TREGRAS", nullptr, {KeyCode::Escape}, "botao", 0},
      {"name: enter", "NOMES", type_name, {KeyCode::Enter}, "ENTRAR"},
      {"name: back", "NOMES", type_name, {KeyCode::Escape}, "VOLTAR"},
      {"scoreboard: start", "PLACAR", during_reveal, {KeyCode::Enter}, "ENTRAR"},
      {"scoreboard: clear, yes", "PLACAR", asked_to_clear, {KeyCode::Letter, 'Y'}, "Image2"},
      {"scoreboard: clear, no", "PLACAR", asked_to_clear, {KeyCode::Letter, 'N'}, "Image3"},
      {"question: 1", "VALENDO", to_question, {KeyCode::Digit, 1}, "resposta", 0},
      {"question: 4", "VALENDO", to_question, {KeyCode::Digit, 4}, "resposta", 3},
      {"question: B", "VALENDO", to_question, {KeyCode::Letter, 'B'}, "resposta", 1},
      {"question: D", "VALENDO", to_question, {KeyCode::Letter, 'D'}, "resposta", 3},
      {"question: Enter confirms", "VALENDO", picked, {KeyCode::Enter}, "escolha", 0},
      {"question: Y confirms", "VALENDO", picked, {KeyCode::Letter, 'Y'}, "escolha", 0},
      {"question: N takes back", "VALENDO", picked, {KeyCode::Letter, 'N'}, "escolha", 1},
      {"question: Backspace takes back", "VALENDO", picked, {KeyCode::Backspace}, "escolha", 1},
      {"question: S stops", "VALENDO", to_question, {KeyCode::Letter, 'S'}, "escolha", 2},
      {"question: F1", "VALENDO", to_question, {KeyCode::Function, 1}, "PULO1"},
      {"question: F2", "VALENDO", to_question, {KeyCode::Function, 2}, "PULO2"},
      {"question: F3", "VALENDO", to_question, {KeyCode::Function, 3}, "PULO3"},
      {"question: F4 guests", "VALENDO", to_question, {KeyCode::Function, 4}, "COLEGAS"},
      {"question: F5 placards", "VALENDO", to_question, {KeyCode::Function, 5}, "APLACAS"},
      {"question: F6 cards", "VALENDO", to_question, {KeyCode::Function, 6}, "CARTAS"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto clicked = play(c, [&](Driver& d) { ASSERT_TRUE(d.click(c.control, c.index)); });
    const auto pressed = play(c, [&](Driver& d) {
      if (c.press.key == KeyCode::Letter)
        d.press_letter(static_cast<char>(c.press.value));
      else
        d.press_key(c.press.key, c.press.value);
    });
    EXPECT_FALSE(clicked.first.calls.empty() && clicked.first.step.empty());  // the click did something
    EXPECT_EQ(pressed.first, clicked.first);
    EXPECT_EQ(pressed.second, clicked.second);
  }
}

TEST_F(Keys, AKeyWhoseControlCannotBeClickedDoesNothing) {
  // Yes and no are hidden until an answer is picked; letters that are no shortcut go nowhere.
  for (const Press p : {Press{KeyCode::Letter, 'Y'}, Press{KeyCode::Enter}, Press{KeyCode::Letter, 'Q'}}) {
    const KeyCase c{"", "VALENDO", to_question, p, ""};
    const auto pressed = play(c, [&](Driver& d) {
      if (p.key == KeyCode::Letter)
        d.press_letter(static_cast<char>(p.value));
      else
        d.press_key(p.key);
    });
    EXPECT_TRUE(pressed.first.calls.empty());
    EXPECT_EQ(pressed.first.step, "");
  }
}

TEST_F(Keys, AnyKeyCutsTheOpeningShort) {
  const KeyCase c{"", "APRES", nullptr, {KeyCode::Letter, 'X'}, ""};
  const auto pressed = play(c, [](Driver& d) { d.press_letter('X'); });
  EXPECT_EQ(pressed.second.screen, "TELAPRI");
}

}  // namespace
}  // namespace ql

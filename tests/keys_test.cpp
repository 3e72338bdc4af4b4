// Every key the game binds does exactly what the click on its control does: two runs of the same
// game, one clicking and one pressing the key, must show, sound and schedule the same things.
#include <gtest/gtest.h>

#include <functional>

#include "bank/stats.h"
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

// Where each screen's keys can be tried: the screen the game starts on and what brings the key's
// control to where it takes a click. A row without a control serves every key of its screen.
struct Reach {
  std::string_view screen;
  const char* first_screen;
  std::function<void(Driver&)> setup;
  std::string_view control = {};
  int index = -1;
};

// The question shown as a picture question: the answers' pictures in place of their labels.
void picture_question(Driver& d) {
  to_question(d);
  for (int i = 0; i < 4; ++i) {
    d.active()->ctl("resposta", i).visible = false;
    d.active()->ctl("Image" + std::to_string(i + 1)).visible = true;
  }
}

TEST_F(Keys, EachKeyOfEachScreenDoesWhatItsClickDoes) {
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
  // A party's banner and table, for two players.
  auto party_on = [](std::string_view screen) {
    return [screen](Driver& d) {
      d.m().party.start({"ANA", "BIA"});
      d.show(screen);
    };
  };
  // The statistics of two players, so the screen can go from one to the other.
  auto two_players = [](Driver& d) {
    for (const char* name : {"ANA", "BIA"}) add_to_stats(*d.m().param_db, name, GameTally{});
    d.show("ESTAT");
  };
  auto party_asked = [](Driver& d) {
    d.m().party.start({"ANA", "BIA"});
    d.show("VEZ");
    ASSERT_TRUE(d.click("ENCERRAR"));
  };
  const Reach reaches[] = {
      {"VEZ", "TELAPRI", party_on("VEZ")},
      {"VEZ", "TELAPRI", party_asked, "SIM"},
      {"VEZ", "TELAPRI", party_asked, "NAO"},
      {"FESTA", "TELAPRI", party_on("FESTA")},
      {"TELAPRI", "TELAPRI", nullptr},
      {"TREGRAS", "TREGRAS", nullptr},
      {"ESTAT", "ESTAT", nullptr},
      {"ESTAT", "ESTAT", two_players, "ANTERIOR"},
      {"ESTAT", "ESTAT", two_players, "PROXIMO"},
      {"TREGRAS", "TREGRAS", rules_page_two, "botao", 1},
      {"NOMES", "NOMES", type_name},
      {"PLACAR", "PLACAR", during_reveal},
      {"PLACAR", "PLACAR", asked_to_clear, "Image2"},
      {"PLACAR", "PLACAR", asked_to_clear, "Image3"},
      {"TJOGO", "VALENDO", to_question},
      {"TJOGO", "VALENDO", picked, "escolha", 0},
      {"TJOGO", "VALENDO", picked, "escolha", 1},
  };
  const auto reach_for = [&](std::string_view screen, const KeyBinding& k) -> const Reach* {
    const Reach* any = nullptr;
    for (const Reach& r : reaches) {
      if (r.screen != screen) continue;
      if (r.control == k.control && r.index == k.index) return &r;
      if (r.control.empty()) any = &r;
    }
    return any;
  };

  qltest::TempDir dir;
  qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(4));
  Driver lister(DriverOptions{.game_dir = dir.path()});
  int walked = 0;
  for (const std::string& name : lister.frame().registered()) {
    const auto screen = lister.frame().build(name);
    for (const KeyBinding& k : screen->keys()) {
      const std::string what =
          name + ": " + key_name(k) + " presses " + std::string(k.control) + "(" + std::to_string(k.index) + ")";
      SCOPED_TRACE(what);
      const Reach* reach = reach_for(name, k);
      ASSERT_TRUE(reach) << "no way to reach this screen's keys";
      std::function<void(Driver&)> setup = reach->setup;
      if (k.control.starts_with("Image") && name == "TJOGO") setup = picture_question;
      const std::string control(k.control);
      const KeyCase c{what.c_str(), reach->first_screen, setup, {k.key, k.value}, control.c_str(), k.index};
      const auto clicked = play(c, [&](Driver& d) { ASSERT_TRUE(d.click(control, k.index)); });
      const auto pressed = play(c, [&](Driver& d) {
        if (k.key == KeyCode::Letter)
          d.press_letter(static_cast<char>(k.value));
        else
          d.press_key(k.key, k.value);
      });
      EXPECT_FALSE(clicked.first.calls.empty() && clicked.first.step.empty());  // the click did something
      EXPECT_EQ(pressed.first, clicked.first);
      EXPECT_EQ(pressed.second, clicked.second);
      ++walked;
    }
  }
  EXPECT_GT(walked, 0);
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

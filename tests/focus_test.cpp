// The focus on the headless backend: Tab / Shift+Tab, the arrows and the shoulder keys move it
// along each screen's focus order past what cannot be clicked now; Space and Enter press it
// through the very handler a click runs.
#include <gtest/gtest.h>

#include <vector>

#include "driver.h"
#include "fixtures.h"

namespace ql {
namespace {

struct Stop {
  const char* control;
  int index = -1;
};

class FocusTest : public ::testing::Test {
 protected:
  FocusTest() {
    qltest::write_bank(dir_.path() / "VESKAR.OCX", qltest::sample_questions(4));
    qltest::write_params(dir_.path() / "PARAM.OCX", {{0.0, 86}});
  }
  std::unique_ptr<Driver> game(const char* first_screen) {
    auto d = std::make_unique<Driver>(DriverOptions{.game_dir = dir_.path(), .first_screen = first_screen});
    d->start();
    return d;
  }
  static void press(Driver& d, const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) d.press_key(k);
  }
  // The control the highlight stands on, or nothing.
  static std::optional<std::pair<std::string, int>> focused(Driver& d) {
    const auto rect = d.frame().focus_rect();
    if (!rect) return std::nullopt;
    for (const Control& c : d.active()->controls)
      if (!c.click_through && c.visible && c.lit_patch().area == *rect) return std::make_pair(c.name, c.index);
    return std::make_pair(std::string("?"), -1);
  }
  qltest::TempDir dir_;
};

using K = KeyCode;

TEST_F(FocusTest, KeysMoveTheFocusAlongTheOrderPastWhatCannotBeClicked) {
  struct Case {
    const char* screen;  // TJOGO is reached from VALENDO, at its first question
    std::vector<KeyCode> keys;
    Stop expected;  // control "" : no focus shown
  };
  const Case cases[] = {
      {"TELAPRI", {}, {""}},
      {"TELAPRI", {K::Tab}, {"JOGAR"}},
      {"TELAPRI", {K::Tab, K::Tab}, {"REGRAS"}},
      {"TELAPRI", {K::BackTab}, {"SAIR"}},
      {"TELAPRI", {K::Tab, K::BackTab}, {"SAIR"}},
      {"TELAPRI", {K::Down, K::Down, K::Down, K::Down, K::Down}, {"LEITURA"}},
      {"TELAPRI", {K::Down, K::Down, K::Down, K::Down, K::Down, K::Down}, {"ESTAT"}},
      {"TELAPRI", {K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down}, {"JOGAR"}},
      {"TELAPRI", {K::Right, K::Right, K::Left}, {"JOGAR"}},
      {"TELAPRI", {K::Up, K::Up, K::Up}, {"ESTAT"}},
      {"TELAPRI", {K::Space}, {"JOGAR"}},  // shows the focus, presses nothing
      // On the rules pages Left and Right keep turning pages.
      {"TREGRAS", {K::Tab, K::Tab}, {"botao", 0}},  // the first page has no previous
      {"TREGRAS", {K::Right, K::Tab, K::Tab}, {"botao", 1}},
      {"TREGRAS", {K::Right, K::BackTab}, {"botao", 0}},
      // The question: answer labels, then stop (yes and no are hidden, as are the pictures).
      {"TJOGO", {K::Tab, K::Tab, K::Tab, K::Tab}, {"resposta", 3}},
      {"TJOGO", {K::Tab, K::Tab, K::Tab, K::Tab, K::Tab}, {"escolha", 2}},
      {"TJOGO", {K::Tab, K::Tab, K::Tab, K::Tab, K::Tab, K::Tab}, {"PULO1"}},
      {"TJOGO", {K::ShoulderRight}, {"PULO1"}},
      {"TJOGO", {K::ShoulderRight, K::ShoulderRight}, {"PULO2"}},
      {"TJOGO", {K::ShoulderLeft}, {"CARTAS"}},
      {"TJOGO", {K::Tab, K::ShoulderRight}, {"PULO1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " after " + std::to_string(c.keys.size()) + " keys");
    const bool question = std::string(c.screen) == "TJOGO";
    auto d = game(question ? "VALENDO" : c.screen);
    if (question) {
      ASSERT_TRUE(d->advance_until_screen("TJOGO", 30'000));
    }
    d->advance(3000);  // past the buttons' own start-up
    press(*d, c.keys);
    EXPECT_EQ(d->active_name(), c.screen);
    const auto at = focused(*d);
    if (std::string(c.expected.control).empty()) {
      EXPECT_FALSE(at);
    } else {
      ASSERT_TRUE(at);
      EXPECT_EQ(*at, std::make_pair(std::string(c.expected.control), c.expected.index));
    }
  }
}

TEST_F(FocusTest, SpaceOrEnterPressesTheFocusedControlAsAClickDoes) {
  // The same answer picked by a click and by the focus: the same sounds, pictures and step.
  const auto pick = [&](bool by_focus) {
    auto d = game("VALENDO");
    EXPECT_TRUE(d->advance_until_screen("TJOGO", 30'000));
    d->advance(3000);
    const size_t before = d->backend().calls().size();
    if (by_focus)
      press(*d, {K::Tab, K::Tab, K::Space});
    else
      EXPECT_TRUE(d->click("resposta", 1));
    const auto& calls = d->backend().calls();
    std::vector<std::string> seen{std::to_string(calls.size() - before), d->m().step_name};
    for (size_t i = before; i < calls.size(); ++i)
      seen.push_back(calls[i].kind + " " + calls[i].target + " " + calls[i].name);
    d->advance(2000);
    seen.push_back(d->m().step_name);
    for (const Control& c : d->active()->controls)
      seen.push_back(c.name + std::to_string(c.index) + (c.visible ? " shown " : " hidden ") + c.picture);
    return seen;
  };
  const auto clicked = pick(false);
  EXPECT_NE(clicked.front(), "0");
  EXPECT_EQ(pick(true), clicked);

  // Enter presses the focus where the screen gives it no control; on the name entry it enters.
  auto menu = game("TELAPRI");
  press(*menu, {K::Tab, K::Tab, K::Enter});
  EXPECT_TRUE(menu->advance_until_screen("TREGRAS", 5000));

  auto names = game("NOMES");
  for (char letter : std::string("ANA")) names->press_letter(letter);
  press(*names, {K::Tab, K::Tab, K::Enter});  // the focus on VOLTAR, Enter still enters the name
  EXPECT_TRUE(names->advance_until_screen("PLACAR", 10'000));
}

TEST_F(FocusTest, AClickHidesTheFocusAndANewScreenStartsWithoutOne) {
  auto d = game("TELAPRI");
  press(*d, {K::Tab});
  ASSERT_TRUE(focused(*d));
  d->click_at(5, 5);
  EXPECT_FALSE(focused(*d));
  press(*d, {K::Tab, K::Space});
  ASSERT_TRUE(d->advance_until_screen("NOMES", 5000));
  EXPECT_FALSE(focused(*d));
}

TEST_F(FocusTest, AWholeGameIsPlayedWithTabSpaceEnterAndEscAlone) {
  auto d = game("TELAPRI");
  press(*d, {K::Tab, K::Space});  // play
  ASSERT_TRUE(d->advance_until_screen("NOMES", 5000));
  // The on-screen letters: B, A, the back key takes the A back, then A again.
  press(*d, {K::Tab, K::Tab, K::Space, K::BackTab, K::Space});
  EXPECT_EQ(d->m().typed_name, "BA");
  for (int i = 0; i < 26; ++i) d->press_key(K::Tab);
  d->press_key(K::Space);
  EXPECT_EQ(d->m().typed_name, "B");
  for (int i = 0; i < 26; ++i) d->press_key(K::BackTab);
  d->press_key(K::Space);
  EXPECT_EQ(d->m().typed_name, "BA");
  d->press_key(K::Enter);
  ASSERT_TRUE(d->advance_until_screen("PLACAR", 10'000));
  EXPECT_EQ(d->m().player_name, "BA");
  d->advance(3000);
  press(*d, {K::Tab, K::Space});  // start
  ASSERT_TRUE(d->advance_until_screen("TJOGO", 30'000));
  d->advance(3000);
  press(*d, {K::BackTab, K::BackTab, K::BackTab, K::BackTab, K::BackTab, K::BackTab, K::BackTab});  // stop
  ASSERT_TRUE(d->frame().focus_rect());
  EXPECT_EQ(*d->frame().focus_rect(), d->active()->ctl("escolha", 2).lit_patch().area);
  d->press_key(K::Space);
  d->advance(500);
  d->press_key(K::Enter);  // yes, stop
  ASSERT_TRUE(d->advance_until_screen("TELAPRI", 60'000));
  d->press_key(K::Escape);  // exit
  d->advance(20'000);
  EXPECT_TRUE(d->frame().ended());
}

}  // namespace
}  // namespace ql

// The opening video, the main menu, the rules pages, the name entry and the farewell, on the
// virtual clock, with a real question bank and settings store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "driver.h"
#include "fixtures.h"
#include "screens/nomes.h"
#include "screens/tregras.h"
#include "screens/tregras_layout.h"

namespace ql {
namespace {

class Front : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.reset();
    std::filesystem::remove(dir.path() / "VESKAR.OCX");
    auto questions = qltest::sample_questions(3);
    questions[0].ja_foi = questions[5].ja_foi = "S";  // asked in an earlier game
    qltest::write_bank(dir.path() / "VESKAR.OCX", questions);
  }

  // A run of the game from its start-up; `som` 0 is sounds on.
  void run(std::string first = "APRES", double som = 0, TimeOfDay start = {10, 0, 0, 0}) {
    driver.reset();
    std::filesystem::remove(dir.path() / "PARAM.OCX");
    qltest::write_params(dir.path() / "PARAM.OCX", {{som, 33}});
    driver = std::make_unique<Driver>(
        DriverOptions{.game_dir = dir.path(), .first_screen = std::move(first), .start_time = start});
    driver->start();
  }

  int64_t now() { return driver->clock().monotonic_ms(); }
  Screen& on_show() { return *driver->active(); }

  int calls(const std::string& kind, const std::string& name, int64_t since = 0) {
    const auto& all = driver->backend().calls();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const MediaCall& c) {
      return c.kind == kind && c.name == name && c.at_ms >= since;
    }));
  }

  int asked_questions() {
    auto rs = Store::open(dir.path() / "VESKAR.OCX")->open_table("QUESTOES");
    int asked = 0;
    for (; !rs->eof(); rs->move_next()) asked += rs->get_text("JA_FOI") != "N";
    return asked;
  }

  // From the menu to the name entry.
  void to_name_entry() {
    ASSERT_TRUE(driver->click("JOGAR"));
    ASSERT_TRUE(driver->advance_until_screen("NOMES", 1000));
  }

  qltest::TempDir dir;
  std::unique_ptr<Driver> driver;
};

// --- the opening

TEST_F(Front, TheOpeningLastsSeventeenSecondsOfTheClock) {
  // From the start of a minute, and across a change of minute.
  for (const TimeOfDay start : {TimeOfDay{10, 0, 0, 0}, TimeOfDay{10, 0, 50, 400}}) {
    run("APRES", 0, start);
    ASSERT_EQ(driver->active_name(), "APRES");
    EXPECT_TRUE(driver->backend().video_playing());
    EXPECT_EQ(calls("video open", "\\videos\\abertura.avi"), 1);
    const Control& video = on_show().ctl("animacao");
    EXPECT_TRUE(video.visible);
    // The video fills the whole screen.
    EXPECT_EQ(video.rect.x, 0);
    EXPECT_EQ(video.rect.y, 0);
    EXPECT_EQ(video.rect.w, kScreenWidth);
    EXPECT_EQ(video.rect.h, kScreenHeight);
    const int64_t end = 17000 - start.millis;  // the stamp's second counts from its start
    driver->advance(end - 10);
    EXPECT_EQ(driver->active_name(), "APRES");
    driver->advance(10);
    EXPECT_EQ(driver->active_name(), "TELAPRI");
    EXPECT_FALSE(driver->backend().video_open_now());
  }
}

TEST_F(Front, APressOrAnyKeyCutsTheOpeningShort) {
  // Presses on the video, on the black screen and on the backdrop around the screen (a full
  // screen wider than the game); then keys the game has no other use for here.
  struct Case {
    std::string what;
    std::function<void(Driver&)> press;
  };
  const std::vector<Case> cases{
      {"press on the video", [](Driver& d) { d.mouse_down_at(320, 240); }},
      {"press on the screen", [](Driver& d) { d.mouse_down_at(5, 470); }},
      {"press left of the screen", [](Driver& d) { d.mouse_down_at(-40, 200); }},
      {"press below the screen", [](Driver& d) { d.mouse_down_at(300, 520); }},
      {"space, tab, up", [](Driver& d) { d.press_key(KeyCode::Other); }},
      {"left arrow", [](Driver& d) { d.press_key(KeyCode::Left); }},
      {"enter", [](Driver& d) { d.press_key(KeyCode::Enter); }},
      {"esc", [](Driver& d) { d.press_key(KeyCode::Escape); }},
      {"a letter", [](Driver& d) { d.press_letter('J'); }},
  };
  for (const Case& c : cases) {
    run();
    driver->advance(3000);
    c.press(*driver);
    EXPECT_EQ(driver->active_name(), "TELAPRI") << c.what;
    EXPECT_EQ(calls("video close", ""), 1) << c.what;
    EXPECT_FALSE(driver->backend().video_open_now()) << c.what;
  }
}

// --- the main menu

TEST_F(Front, TheMenuPlaysItsThemeAndRescansTheBankAtEveryVisit) {
  run("TELAPRI");
  EXPECT_EQ(calls("sound", "\\audios\\tema.wav"), 1);
  EXPECT_EQ(driver->m().type_first[1], 4);
  EXPECT_EQ(driver->m().type_last[3], 12);
  EXPECT_TRUE(driver->m().hand_cursor);
  driver->move_mouse(476, 152);  // over JOGAR
  EXPECT_TRUE(driver->backend().hand_pointer());
  driver->move_mouse(20, 400);
  EXPECT_FALSE(driver->backend().hand_pointer());
  // Every control that takes a click shows the hand: the buttons and the three lines under them.
  for (const char* name : {"JOGAR", "REGRAS", "SAIR", "PACOTE", "RITMO", "ESTAT"}) {
    const Rect r = on_show().ctl(name).rect;
    driver->move_mouse(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_TRUE(driver->backend().hand_pointer()) << name;
    driver->move_mouse(20, 400);
  }
  // Back from the rules: the theme again and a fresh scan.
  driver->m().type_first = {};
  ASSERT_TRUE(driver->click("REGRAS"));
  ASSERT_TRUE(driver->advance_until_screen("TREGRAS", 1000));
  ASSERT_TRUE(driver->click("botao", 0));
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 1000));
  EXPECT_EQ(calls("sound", "\\audios\\tema.wav"), 2);
  EXPECT_EQ(driver->m().type_first[1], 4);
}

TEST_F(Front, AClickShowsThePressedPictureAndTheNextScreenComesWithinTheSecond) {
  run("TELAPRI");
  driver->advance(300);
  const int64_t clicked = now();
  ASSERT_TRUE(driver->click("JOGAR"));
  const Control& pressed = on_show().ctl("FXJOGAR");
  EXPECT_TRUE(pressed.visible);
  EXPECT_EQ(pressed.picture, "\\img\\bt_mn_0.jpg");
  EXPECT_EQ(pressed.effect, 33);
  EXPECT_EQ(pressed.effect_setting, 1);
  EXPECT_EQ(driver->active_name(), "TELAPRI");
  ASSERT_TRUE(driver->advance_until_screen("NOMES", 2000));
  EXPECT_EQ(now() - clicked, 700);                               // the first tick of the next clock second
  EXPECT_EQ(calls("sound", "\\sons\\clique2.wav", clicked), 2);  // the click, and again as the step runs
}

TEST_F(Front, TheLastClickDecides) {
  run("TELAPRI");
  ASSERT_TRUE(driver->click("JOGAR"));
  driver->advance(600);
  const int64_t exit_click = now();
  ASSERT_TRUE(driver->click("SAIR"));
  EXPECT_TRUE(on_show().ctl("FXJOGAR").visible);
  EXPECT_TRUE(on_show().ctl("FXSAIR").visible);
  ASSERT_TRUE(driver->advance_until_screen("FRMFIM", 2000));
  EXPECT_EQ(now() - exit_click, 1000 - 600);
  EXPECT_FALSE(driver->frame().is_loaded("NOMES"));
}

TEST_F(Front, LeavingWithoutPlayingResetsTheBankAndTheFarewellLastsSixSeconds) {
  for (const double som : {0.0, 1.0}) {
    SCOPED_TRACE(som);
    SetUp();
    run("TELAPRI", som);
    ASSERT_EQ(asked_questions(), 2);
    ASSERT_TRUE(driver->click("SAIR"));
    ASSERT_TRUE(driver->advance_until_screen("FRMFIM", 2000));
    const int64_t shown = now();
    EXPECT_FALSE(driver->frame().is_loaded("TELAPRI"));
    EXPECT_EQ(asked_questions(), 0);  // stored before the end
    EXPECT_EQ(on_show().ctl("FXImage1").picture, "\\img\\CRED.jpg");
    EXPECT_EQ(calls("sound", "\\audios\\tchau.wav"), som == 0 ? 1 : 0);
    driver->advance(5990);
    EXPECT_FALSE(driver->frame().ended());
    driver->advance(10);
    EXPECT_TRUE(driver->frame().ended());
    EXPECT_EQ(driver->frame().exit_code(), 0);
    EXPECT_EQ(now() - shown, 6000);
  }
}

// --- the rules pages

TEST_F(Front, RulesPagesStayWithinTheirBoundsAndANewVisitStartsAtTheFirst) {
  run("TELAPRI");
  ASSERT_TRUE(driver->click("REGRAS"));
  ASSERT_TRUE(driver->advance_until_screen("TREGRAS", 1000));
  auto& rules = static_cast<TREGRAS&>(on_show());
  EXPECT_EQ(rules.background, "\\img\\regras.jpg");
  // The first page has no previous button: no click, no key can go before it.
  EXPECT_FALSE(rules.ctl("botao", 1).visible);
  EXPECT_FALSE(rules.ctl("Image2").visible);
  EXPECT_FALSE(driver->click("botao", 1));
  driver->press_key(KeyCode::Left);
  driver->advance(200);
  EXPECT_EQ(rules.page(), 0);
  EXPECT_EQ(rules.background, "\\img\\regras.jpg");
  for (int k = 1; k <= 5; ++k) {
    ASSERT_TRUE(driver->click("botao", 2));
    EXPECT_EQ(rules.page(), k);
    EXPECT_EQ(rules.background, "\\img\\regra_" + std::to_string(k) + ".jpg");
    driver->advance(200);
  }
  // The last page has no next button: no click, no key can go past it.
  EXPECT_FALSE(rules.ctl("botao", 2).visible);
  EXPECT_FALSE(rules.ctl("Image3").visible);
  EXPECT_FALSE(driver->click("botao", 2));
  driver->press_key(KeyCode::Right);
  driver->advance(200);
  EXPECT_EQ(rules.page(), 5);
  ASSERT_TRUE(driver->click("botao", 1));
  EXPECT_EQ(rules.page(), 4);
  driver->advance(200);
  EXPECT_TRUE(rules.ctl("botao", 2).visible);
  EXPECT_TRUE(rules.ctl("Image3").visible);
  for (int k = 3; k >= 0; --k) {
    ASSERT_TRUE(driver->click("botao", 1));
    driver->advance(200);
  }
  EXPECT_EQ(rules.background, "\\img\\regra_0.jpg");
  EXPECT_FALSE(rules.ctl("botao", 1).visible);
  ASSERT_TRUE(driver->click("botao", 0));
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 1000));
  EXPECT_EQ(calls("picture", "\\img\\bt_aj_0.jpg"), 1);
  ASSERT_TRUE(driver->click("REGRAS"));
  ASSERT_TRUE(driver->advance_until_screen("TREGRAS", 1000));
  EXPECT_EQ(static_cast<TREGRAS&>(on_show()).page(), 0);
  EXPECT_EQ(on_show().background, "\\img\\regras.jpg");
}

TEST_F(Front, APressedPageButtonTakesItsNormalLookBackOnceAndTheScreenThenSleeps) {
  run("TREGRAS");
  Control& next = on_show().ctl("botao", 2);
  ASSERT_TRUE(driver->click("botao", 2));
  EXPECT_EQ(next.picture, "\\img\\bt_aj_2.jpg");
  driver->advance(90);
  EXPECT_EQ(next.picture, "\\img\\bt_aj_2.jpg");
  driver->advance(20);
  EXPECT_TRUE(next.picture.empty());  // the normal look beneath shows again
  EXPECT_EQ(on_show().ctl("Image3").picture, "\\img\\bt_aj_normal_2.jpg");
  EXPECT_EQ(driver->m().step_delay, 0);
  EXPECT_FALSE(driver->app().next_wake().has_value());  // nothing to do until the next click
}

// Buttons pressed a few ms apart, by mouse or key: each press waits for the step the one before
// it started, so no pressed look stays behind and an exit is never lost.
TEST_F(Front, QuickPressesOnTheRulesPagesKeepTheirOrder) {
  namespace R = layout::tregras;
  struct Case {
    std::vector<std::string> presses;  // exit, prev, next: clicks; Esc, Left, Right: keys
    const char* screen;
  };
  const Case cases[] = {
      {{"next", "prev"}, "TREGRAS"}, {{"Right", "Left"}, "TREGRAS"}, {{"next", "next", "prev"}, "TREGRAS"},
      {{"exit", "next"}, "TELAPRI"}, {{"Esc", "Right"}, "TELAPRI"},  {{"exit", "Right"}, "TELAPRI"},
  };
  const std::map<std::string, int> button{{"exit", 0}, {"prev", 1}, {"next", 2}};
  const std::map<std::string, KeyCode> key{
      {"Esc", KeyCode::Escape}, {"Left", KeyCode::Left}, {"Right", KeyCode::Right}};
  for (const auto& c : cases) {
    for (const int gap : {0, 20, 30}) {
      run("TREGRAS");
      int page = 0;
      std::string row;
      for (const auto& p : c.presses) {
        row += p + " ";
        if (auto b = button.find(p); b != button.end()) {
          const Rect r = R::kButtons[b->second];
          driver->click_at(r.x + r.w / 2, r.y + r.h / 2);
          if (b->second) page = std::clamp(page + (b->second == 1 ? -1 : 1), 0, R::kPages - 1);
        } else {
          driver->press_key(key.at(p));
          if (p != "Esc") page = std::clamp(page + (p == "Left" ? -1 : 1), 0, R::kPages - 1);
        }
        driver->advance(gap);
      }
      driver->advance(150);
      SCOPED_TRACE(row + std::to_string(gap) + " ms");
      ASSERT_EQ(driver->active_name(), c.screen);
      EXPECT_FALSE(driver->frame().ended());
      if (std::string_view(c.screen) != "TREGRAS") {
        EXPECT_FALSE(driver->frame().is_loaded("TREGRAS"));
        continue;
      }
      auto& rules = static_cast<TREGRAS&>(on_show());
      EXPECT_EQ(rules.page(), page);
      for (int i = 0; i < 3; ++i) EXPECT_NE(rules.ctl("botao", i).picture, R::pressed_picture(i)) << i;
      EXPECT_EQ(driver->m().step_delay, 0);
    }
  }
}

// --- the name entry

TEST_F(Front, TheNameEntryStartsANewGame) {
  run("TELAPRI");
  Module1& m = driver->m();
  for (const int16_t toggle : {1, 2, 1}) {
    m.climb.level = 7;
    m.climb.prize_final = 3000;
    m.climb.used_cartas = m.climb.used_pulo2 = kTrue;
    m.answer_chosen = true;
    m.typed_name = "OLD";
    to_name_entry();
    EXPECT_EQ(m.game_toggle, toggle);
    EXPECT_EQ(m.climb.level, 0);
    EXPECT_EQ(m.climb.prize_final, 0);
    EXPECT_EQ(m.climb.used_cartas, kFalse);
    EXPECT_EQ(m.climb.used_pulo2, kFalse);
    EXPECT_FALSE(m.answer_chosen);
    EXPECT_EQ(m.typed_name, "");
    EXPECT_EQ(on_show().ctl("campo_nome").caption, "|");
    ASSERT_TRUE(driver->click("VOLTAR"));
    ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 1000));
  }
}

TEST_F(Front, TypingANameInCapitalsUpToTheLettersTheBoardKeeps) {
  run("NOMES");
  Module1& m = driver->m();
  const Control& field = on_show().ctl("campo_nome");
  for (char c : std::string("ana")) driver->press_letter(c);
  EXPECT_EQ(m.typed_name, "ANA");
  EXPECT_EQ(field.caption, "ANA");
  EXPECT_EQ(calls("sound", "\\sons\\letra.wav"), 3);
  for (char c : std::string("BCDEFGHIJKLM")) driver->press_letter(c);
  ASSERT_EQ(m.letters_typed, 15);
  driver->press_letter('Z');  // the sixteenth: the board would cut it
  EXPECT_EQ(m.typed_name, "ANABCDEFGHIJKLM");
  EXPECT_EQ(calls("sound", "\\sons\\letra.wav"), 15);
  // A full name can still be corrected, by the keyboard and by the letter row's take-back.
  driver->press_backspace();
  EXPECT_EQ(m.typed_name, "ANABCDEFGHIJKL");
  driver->press_letter('Y');
  ASSERT_TRUE(driver->click("APAGAR"));
  driver->press_letter('X');
  EXPECT_EQ(m.typed_name, "ANABCDEFGHIJKLX");
  EXPECT_EQ(field.caption, "ANABCDEFGHIJKLX");
  EXPECT_EQ(m.letters_typed, 15);
}

TEST_F(Front, BackspaceOnAnEmptyFieldTakesTheCaretAwayAndTheBlinkGoesOn) {
  run("NOMES");
  const Control& field = on_show().ctl("campo_nome");
  driver->press_backspace();
  EXPECT_EQ(field.caption, "");
  EXPECT_EQ(driver->m().letters_typed, 0);
  EXPECT_EQ(calls("sound", "\\sons\\letra.wav"), 1);
  std::vector<std::string> seen;
  for (int k = 0; k < 4; ++k) {
    driver->advance(NOMES::kCaretPaceMs);
    seen.push_back(field.caption);
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "|"), 2);
  // Letters stop the caret; erasing them all brings it back.
  driver->press_letter('B');
  driver->press_backspace();
  driver->advance(NOMES::kCaretPaceMs);
  EXPECT_EQ(driver->m().letters_typed, 0);
  EXPECT_TRUE(field.caption == "|" || field.caption.empty());
}

TEST_F(Front, EnterWithNoNameDoesNothing) {
  run("NOMES");
  const Control& field = on_show().ctl("campo_nome");
  for (int k = 0; k < 2; ++k) {  // with the caret, then blank between blinks
    SCOPED_TRACE(field.caption);
    const int64_t since = now();
    driver->click("ENTRAR");
    EXPECT_FALSE(on_show().ctl("Image3").visible);
    EXPECT_EQ(driver->m().step_delay, 0);
    EXPECT_EQ(calls("sound", "\\sons\\clique2.wav", since), 0);
    driver->advance(NOMES::kCaretPaceMs);
  }
  driver->advance(3000);
  EXPECT_EQ(driver->active_name(), "NOMES");
}

TEST_F(Front, EnterLeadsToTheScoreboardWithWhatTheFieldShowsTwoSecondsLater) {
  run("NOMES");
  Module1& m = driver->m();
  for (char c : std::string("JO")) driver->press_letter(c);
  ASSERT_TRUE(driver->click("ENTRAR"));
  EXPECT_EQ(on_show().ctl("Image3").picture, "\\img\\bt_nm_0.JPG");
  // Enter again in the wait starts nothing over: good luck is wished once, on time.
  driver->advance(1500);
  driver->press_key(KeyCode::Enter);
  ASSERT_TRUE(driver->click("ENTRAR"));
  driver->press_backspace();
  driver->press_backspace();  // all erased during the two seconds
  ASSERT_TRUE(driver->advance_until_screen("PLACAR", 2100));
  EXPECT_EQ(calls("sound", "\\audios\\BOASORTE.WAV"), 1);
  EXPECT_EQ(m.typed_name, "");
  EXPECT_TRUE(m.player_name == "|" || m.player_name.empty()) << m.player_name;
}

TEST_F(Front, ExitFromTheNameEntryLeadsToTheFarewell) {
  run("NOMES");
  ASSERT_TRUE(driver->click("SAIR"));
  EXPECT_EQ(on_show().ctl("Image2").picture, "\\img\\bt_nm_1.jpg");
  ASSERT_TRUE(driver->advance_until_screen("FRMFIM", 1000));
  EXPECT_FALSE(driver->frame().is_loaded("NOMES"));
}

TEST_F(Front, WithSoundsOffOnlyTheClicksAndTheKeysSound) {
  run("APRES", 1);
  driver->mouse_down_at(320, 240);
  to_name_entry();
  driver->press_letter('X');
  ASSERT_TRUE(driver->click("ENTRAR"));
  ASSERT_TRUE(driver->advance_until_screen("PLACAR", 2100));
  for (const char* optional : {"\\audios\\tema.wav", "\\audios\\nome.wav", "\\audios\\BOASORTE.WAV"})
    EXPECT_EQ(calls("sound", optional), 0) << optional;
  EXPECT_EQ(calls("sound", "\\sons\\letra.wav"), 1);
  EXPECT_EQ(calls("sound", "\\sons\\clique2.wav"), 0);
  EXPECT_GE(calls("sound", "\\sons\\semsom.wav"), 3);
  EXPECT_EQ(calls("video open", "\\videos\\abertura.avi"), 1);  // the video plays whatever the setting
}

}  // namespace
}  // namespace ql

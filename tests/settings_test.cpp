// The player's settings: the M key and the menu's pace key, what the mute silences, the mark it
// shows; every setting kept in PARAM.OCX for the next run, and the command line's written there.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver.h"
#include "fixtures.h"
#include "shell/settings.h"

namespace ql {
namespace {

class Choices : public ::testing::Test {
 protected:
  void SetUp() override {
    qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(20));
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
    for (const char* f :
         {"audios/tema.wav", "audios/rodada1.wav", "sons/VALOR.wav", "audios/TEMA_2.wav", "audios/susp1.wav",
          "audios/tempo.wav", "sons/clique2.wav", "videos/abertura.avi", "img/p2500.jpg"})
      qltest::touch(dir.path(), f);
  }

  // A run of the game from the menu (or `first`), as a restart would begin it, with the settings
  // the command line asks for.
  void run(std::string first = "TELAPRI", SettingsChange asked = {}) {
    driver.reset();
    driver = std::make_unique<Driver>(
        DriverOptions{.game_dir = dir.path(), .first_screen = std::move(first), .settings = std::move(asked)});
    driver->start();
  }
  // The settings as the command line asks for them: option and value.
  static SettingsChange asking(std::initializer_list<std::pair<std::string_view, std::string_view>> options) {
    SettingsChange change;
    for (const auto& [option, value] : options) {
      for (const SettingRow& r : kSettingRows) {
        if (r.option != option) continue;
        EXPECT_TRUE(r.take(value, change.values)) << option << " " << value;
        change.given.push_back(&r);
      }
    }
    return change;
  }

  // The sounds asked of the backend since `from`: plays on players and sound calls.
  std::vector<std::string> sounds(size_t from = 0) {
    std::vector<std::string> out;
    const auto& all = driver->backend().calls();
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].kind == "play" || all[i].kind == "sound") out.push_back(all[i].kind + " " + all[i].name);
    return out;
  }
  bool mark_shown() {
    driver->app().present();
    const auto& drawn = driver->backend().presented();
    return std::find(drawn.begin(), drawn.end(), "muted_mark") != drawn.end();
  }

  qltest::TempDir dir;
  std::unique_ptr<Driver> driver;
};

TEST_F(Choices, MTogglesTheMuteAndItsMarkOnEveryScreenButTheNameEntry) {
  run();
  EXPECT_FALSE(driver->m().settings.muted);
  EXPECT_FALSE(mark_shown());
  driver->press_letter('M');
  EXPECT_TRUE(driver->m().settings.muted);
  EXPECT_TRUE(mark_shown());
  EXPECT_EQ(driver->active_name(), "TELAPRI");
  driver->press_letter('M');
  EXPECT_FALSE(driver->m().settings.muted);
  EXPECT_FALSE(mark_shown());

  // On the name entry M is a letter of the name.
  ASSERT_TRUE(driver->click("JOGAR"));
  ASSERT_TRUE(driver->advance_until_screen("NOMES", 2000));
  driver->press_letter('M');
  EXPECT_FALSE(driver->m().settings.muted);
  EXPECT_EQ(driver->m().typed_name, "M");
}

// Muted, no sound at all is asked of the backend: the menu's theme (a sound call), the jingle and
// the level's voice, the spoken question and the music, the time-up sounds, the winnings' theme;
// videos play without their sound (the backend is told). Unmuted again, the sounds come back.
TEST_F(Choices, EverySoundIsDroppedWhileMuted) {
  run();
  driver->press_letter('M');
  const size_t from = driver->backend().calls().size();
  driver->show("VALENDO");
  ASSERT_TRUE(driver->advance_until_screen("TJOGO", 20'000));
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 60'000));  // the time runs out
  driver->m().climb.prize_final = 2500;
  driver->show("QTGANHOU");
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 10'000));
  EXPECT_EQ(sounds(from), std::vector<std::string>{});
  driver->show("APRES");
  driver->advance(100);
  EXPECT_TRUE(driver->backend().video_playing());
  EXPECT_TRUE(driver->backend().muted());  // the video's own sound track
  EXPECT_EQ(sounds(from), std::vector<std::string>{});

  driver->press_letter('M');
  EXPECT_FALSE(driver->backend().muted());
  const size_t unmuted = driver->backend().calls().size();
  driver->press_key(KeyCode::Enter);  // the opening cut short: the menu's theme
  EXPECT_EQ(sounds(unmuted), std::vector<std::string>{"sound \\audios\\tema.wav"});
}

TEST_F(Choices, MutingStopsWhatIsPlaying) {
  run();
  driver->m().climb.prize_final = 2500;
  driver->show("QTGANHOU");
  const int som = driver->screen("QTGANHOU").player("SOM").channel;
  EXPECT_EQ(driver->backend().playing(som), "\\audios\\TEMA_2.wav");
  driver->press_letter('M');
  EXPECT_EQ(driver->backend().playing(som), "");
  EXPECT_TRUE(driver->backend().muted());  // the sound call's sound stops there
}

TEST_F(Choices, TheMenuKeysSwitchThePaceAndTheAnswersReadAndShowThem) {
  struct Case {
    char key;
    const char* control;
    bool Settings::*setting;
    const char* off;
    const char* on;
  };
  for (const Case c : {Case{'T', "RITMO", &Settings::quick_pace, "Pace: the show's", "Pace: quick"},
                       Case{'A', "LEITURA", &Settings::read_answers, "Answers read: off", "Answers read: on"}}) {
    SCOPED_TRACE(c.control);
    run();
    Screen& menu = driver->screen("TELAPRI");
    EXPECT_FALSE(driver->m().settings.*c.setting);
    EXPECT_EQ(menu.ctl(c.control).caption, c.off);
    driver->press_letter(c.key);
    EXPECT_TRUE(driver->m().settings.*c.setting);
    EXPECT_EQ(menu.ctl(c.control).caption, c.on);
    ASSERT_TRUE(driver->click(c.control));
    EXPECT_FALSE(driver->m().settings.*c.setting);
    EXPECT_EQ(menu.ctl(c.control).caption, c.off);
  }
}

// The menu's choices outlive the run; a settings store that never had them plays unmuted at the
// show's pace, without the answers read; the command line's choice is written before the game reads it, keeping the
// other.
TEST_F(Choices, MuteAndPaceAreRememberedForTheNextRun) {
  run();
  EXPECT_FALSE(driver->m().settings.muted);
  EXPECT_FALSE(driver->m().settings.quick_pace);
  EXPECT_FALSE(driver->m().settings.read_answers);
  driver->press_letter('M');
  driver->press_letter('T');
  driver->press_letter('A');
  run();
  EXPECT_TRUE(driver->m().settings.muted);
  EXPECT_TRUE(driver->m().settings.quick_pace);
  EXPECT_TRUE(driver->m().settings.read_answers);
  EXPECT_EQ(driver->screen("TELAPRI").ctl("LEITURA").caption, "Answers read: on");
  EXPECT_TRUE(mark_shown());
  EXPECT_TRUE(driver->backend().muted());
  EXPECT_EQ(driver->screen("TELAPRI").ctl("RITMO").caption, "Pace: quick");

  // --sound off alone: the sound is written, the mute and the pace kept.
  run("TELAPRI", asking({{"--sound", "off"}}));
  EXPECT_EQ(driver->m().settings.silent, "S");
  EXPECT_TRUE(driver->m().settings.muted);
  EXPECT_TRUE(driver->m().settings.quick_pace);
  EXPECT_TRUE(driver->m().settings.read_answers);
  run("TELAPRI", asking({{"--mute", ""}, {"--pace", "show"}, {"--sound", "on"}}));
  run();
  EXPECT_EQ(driver->m().settings.silent, "N");
  EXPECT_TRUE(driver->m().settings.muted);
  EXPECT_FALSE(driver->m().settings.quick_pace);
  // One row per settings table, edited in place; the button effect kept.
  driver.reset();
  auto store = Store::open(dir.path() / "PARAM.OCX", Store::Access::read_only);
  EXPECT_EQ(store->open_table("PARAMETROS")->size(), 1u);
  EXPECT_EQ(store->open_table("AJUSTES")->size(), 1u);
  EXPECT_EQ(read_settings(store.get()).button_effect, 86);
}

// A setting asked for when PARAM.OCX cannot keep it still holds for the run.
TEST_F(Choices, AnAskedSettingHoldsWhenItCannotBeKept) {
  Store::open(dir.path() / "PARAM.OCX")
      ->exec("CREATE TRIGGER no_writes BEFORE UPDATE ON PARAMETROS BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  testing::internal::CaptureStderr();
  run("TELAPRI", asking({{"--sound", "off"}}));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be kept"), std::string::npos);
  EXPECT_EQ(driver->m().settings.silent, "S");
  EXPECT_EQ(driver->m().click_wav, "semsom.wav");
}

TEST_F(Choices, AStoreThatCannotKeepTheChoicesStillMutes) {
  run();
  driver->m().param_db.reset();  // no settings store this run
  driver->press_letter('M');
  EXPECT_TRUE(driver->m().settings.muted);
  EXPECT_TRUE(mark_shown());
}

}  // namespace
}  // namespace ql

// Whole games through the real screens, on the virtual clock: menu, name entry, scoreboard,
// announcement, question screen and winnings, with the scoreboard in a real store.
#include <gtest/gtest.h>

#include <algorithm>

#include "bank/source.h"
#include "driver.h"
#include "fixtures.h"
#include "shell/scheduler.h"

namespace ql {
namespace {

struct Level {
  double stop, wrong, right;
  int marker_left, marker_top;
  const char* voice;
  int wait;
};

// What each level must announce, written out from the game's rules.
const Level kLevels[16] = {
    {0, 0, 1000, 96, 428, "rodada1", 10},
    {1000, 500, 2000, 96, 400, "2000", 8},
    {2000, 1000, 3000, 96, 368, "3000", 8},
    {3000, 1500, 4000, 96, 336, "4000", 8},
    {4000, 2000, 5000, 96, 308, "5000", 8},
    {5000, 2500, 10000, 296, 336, "rodada2", 12},
    {10000, 5000, 20000, 296, 308, "20000", 9},
    {20000, 10000, 30000, 296, 276, "30000", 8},
    {30000, 15000, 40000, 296, 244, "40000", 7},
    {40000, 20000, 50000, 296, 214, "50000", 8},
    {50000, 25000, 100000, 392, 166, "rodada3", 10},
    {100000, 50000, 200000, 392, 136, "200000", 10},
    {200000, 100000, 300000, 392, 104, "300000", 8},
    {300000, 150000, 400000, 392, 72, "400000", 9},
    {400000, 200000, 500000, 392, 44, "500000", 10},
    {500000, 0, 1000000, 392, 12, "1000000", 10},
};

class Game : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }

  // A new run on fresh stores, the first game started from the menu.
  void fresh(std::optional<std::filesystem::path> speech_data = std::nullopt) {
    driver.reset();
    std::filesystem::remove(dir.path() / "VESKAR.OCX");
    std::filesystem::remove(dir.path() / "PARAM.OCX");
    auto questions = qltest::sample_questions(6);
    questions[2].resp[0] = "BTSHAPECIRCLEN";  // one picture question in class A
    qltest::write_bank(dir.path() / "VESKAR.OCX", questions);
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
    driver = std::make_unique<Driver>(
        DriverOptions{.game_dir = dir.path(), .first_screen = "TELAPRI", .speech_data = std::move(speech_data)});
    driver->start();
    start_game();
  }

  // The question screen's voice as the backend was asked to play it.
  std::vector<MediaCall> voices() const {
    std::vector<MediaCall> out;
    for (const auto& c : driver->backend().calls())
      if (c.kind == "play" && c.target == "SOM" && c.name.find("\\WAV\\SS\\") != std::string::npos) out.push_back(c);
    return out;
  }

  // From the menu: name entry and scoreboard, as a player goes through them.
  void start_game() {
    ASSERT_TRUE(driver->click("JOGAR"));
    ASSERT_TRUE(driver->advance_until_screen("NOMES", 2000));
    for (char letter : std::string("PLAYER")) driver->press_letter(letter);
    ASSERT_TRUE(driver->click("ENTRAR"));
    ASSERT_TRUE(driver->advance_until_screen("PLACAR", 3000));
    ASSERT_TRUE(driver->click("ENTRAR"));
    ASSERT_TRUE(driver->advance_until_screen("VALENDO", 2000));
  }

  int64_t now() { return driver->clock().monotonic_ms(); }

  bool played(const std::string& target, const std::string& name, int64_t since) {
    for (const auto& c : driver->backend().calls())
      if (c.kind == "play" && c.target == target && c.name == name && c.at_ms >= since) return true;
    return false;
  }

  // On VALENDO at its activation: checks the announcement of `level` and waits for TJOGO.
  void announced(int level) {
    const Level& e = kLevels[level - 1];
    const int64_t start = now();
    driver->advance(3000);
    Module1& m = driver->m();
    ASSERT_EQ(m.climb.level, level);
    EXPECT_EQ(m.climb.prize_stop, e.stop) << level;
    EXPECT_EQ(m.climb.prize_wrong, e.wrong) << level;
    EXPECT_EQ(m.climb.prize_right, e.right) << level;
    const Control& marker = driver->screen("VALENDO").ctl("fundo_valores");
    EXPECT_TRUE(marker.visible);
    EXPECT_EQ(marker.rect.x, e.marker_left) << level;
    EXPECT_EQ(marker.rect.y, e.marker_top) << level;
    EXPECT_TRUE(played("VALOR", std::string("\\audios\\") + e.voice + ".wav", start)) << level;
    ASSERT_TRUE(driver->advance_until_screen("TJOGO", 20'000));
    EXPECT_EQ(now() - start, (3 + e.wait) * 1000) << level;
  }

  void answer(bool right) {
    Module1& m = driver->m();
    int k = std::stoi(m.correct_answer);
    if (!right) k = k % 4 + 1;
    const bool picture = stored_as_picture_question(m.answer_text[1]);
    ASSERT_TRUE(picture ? driver->click("Image" + std::to_string(k)) : driver->click("resposta", k - 1));
    ASSERT_TRUE(driver->click("escolha", 0));
  }

  qltest::BoardRows scoreboard() { return qltest::read_placar(dir.path() / "PARAM.OCX"); }

  qltest::TempDir dir;
  std::unique_ptr<Driver> driver;
};

TEST_F(Game, ClimbToTheTopPrize) {
  for (int level = 1; level <= 16; ++level) {
    announced(level);
    answer(true);
    if (level < 16) {
      ASSERT_TRUE(driver->advance_until_screen("VALENDO", 10'000)) << level;
    }
  }
  ASSERT_TRUE(driver->advance_until_screen("QTGANHOU", 10'000));
  const int64_t start = now();
  EXPECT_EQ(driver->m().climb.prize_final, 1000000);
  driver->advance(9000);
  EXPECT_TRUE(driver->backend().video_playing());
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 15'000));
  EXPECT_EQ(now() - start, 19000);
  EXPECT_EQ(scoreboard(), (std::vector<std::pair<std::string, double>>{{"PLAYER", 1000000}}));
}

// Once the prize screen has drawn the question, what the question screen opens with is handed to
// the backend to prepare while the prize screen waits (not with its first frame), and its voice
// is asked of the speech engine (this game has no recordings); the question screen then plays the
// very sounds prepared and its voice at once: its spoken question and its suspense music, as the
// sound setting and the mute allow.
TEST_F(Game, TheQuestionScreenIsPreparedWhileThePrizeScreenWaits) {
  struct Case {
    const char* what;
    const char* silent;
    bool muted;
    bool voice, music;  // prepared and played
  };
  for (const Case c : {Case{"sounds on", "N", false, true, true}, Case{"sounds off", "S", false, true, false},
                       Case{"muted", "N", true, false, false}}) {
    SCOPED_TRACE(c.what);
    fresh();
    Module1& m = driver->m();
    m.settings.silent = c.silent;
    m.settings.muted = c.muted;
    driver->backend().clear_calls();
    const int64_t shown = now();
    const auto of_kind = [&](const std::string& kind, const std::string& target = "") {
      std::vector<std::pair<int64_t, std::string>> out;
      for (const auto& call : driver->backend().calls())
        if (call.kind == kind && (target.empty() || call.target == target) && (target != "SOM" || call.found))
          out.emplace_back(call.at_ms, call.name);
      return out;
    };
    driver->advance(2999);
    EXPECT_TRUE(of_kind("prepare sound").empty());
    EXPECT_TRUE(of_kind("prepare picture").empty());
    ASSERT_TRUE(driver->advance_until_screen("TJOGO", 20'000));
    const int64_t came = now();

    const auto names = [](const std::vector<std::pair<int64_t, std::string>>& calls) {
      std::vector<std::string> out;
      for (const auto& [at, name] : calls) out.push_back(name);
      return out;
    };
    const auto prepared = of_kind("prepare sound");
    for (const auto& [at, name] : prepared) {
      EXPECT_GT(at, shown) << name;
      EXPECT_LT(at, came) << name;
    }
    std::vector<std::string> sounds;
    if (c.music) sounds.push_back("\\audios\\susp" + std::to_string(m.suspense_track) + ".wav");
    EXPECT_EQ(names(prepared), sounds);
    EXPECT_EQ(names(of_kind("play", "TRILHA")), sounds);
    const auto voice = of_kind("play", "SOM");
    if (c.voice) {
      ASSERT_EQ(voice.size(), 1u);
      EXPECT_EQ(voice[0], std::make_pair(came, m.narration_root + "\\WAV\\SS\\" + m.question_number + ".wav"));
    } else {
      EXPECT_TRUE(voice.empty());
    }

    const auto pictures = names(of_kind("prepare picture"));
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "\\img\\ouro1.jpg"), pictures.end());
    const auto labels = names(of_kind("prepare label"));
    EXPECT_NE(std::find(labels.begin(), labels.end(), m.question_text), labels.end());
  }
}

TEST_F(Game, WrongAnswers) {
  struct Case {
    int level;
    double kept;
  };
  for (const Case c : {Case{1, 0}, Case{2, 500}, Case{16, 0}}) {
    fresh();
    for (int level = 1; level < c.level; ++level) {
      announced(level);
      answer(true);
      ASSERT_TRUE(driver->advance_until_screen("VALENDO", 10'000));
    }
    announced(c.level);
    const int64_t yes = now();
    answer(false);
    driver->advance(150);
    EXPECT_TRUE(played("SOM", "\\SONS\\60.wav", yes)) << c.level;
    // Eight blinks, then 3 clock seconds to the spoken "wrong" and 3 more to the winnings (a
    // clock second already begun counts, so each wait is over 2 s and at most 3 s).
    ASSERT_TRUE(driver->advance_until_screen("QTGANHOU", 15'000));
    const int64_t took = now() - yes;
    EXPECT_GT(took, 8 * 200 + 2 * 2000) << c.level;
    EXPECT_LE(took, kAtOncePauseMs + 8 * 200 + 2 * 3000) << c.level;
    EXPECT_TRUE(played("SOM", "\\audios\\errada.wav", yes)) << c.level;
    EXPECT_EQ(driver->m().climb.prize_final, c.kept) << c.level;
    ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 10'000));
    EXPECT_EQ(scoreboard(), (std::vector<std::pair<std::string, double>>{{"PLAYER", c.kept}})) << c.level;
  }
}

TEST_F(Game, TimeOutLosesEverythingAndStoresNothing) {
  announced(1);
  const int64_t opened = now();
  driver->advance(50'990);
  EXPECT_TRUE(driver->screen("TJOGO").ctl("escolha", 2).enabled);
  driver->advance(20);
  EXPECT_FALSE(driver->screen("TJOGO").ctl("escolha", 2).enabled);
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 10'000));
  EXPECT_EQ(now() - opened, 56000);
  EXPECT_EQ(driver->m().climb.prize_final, 0);
  EXPECT_TRUE(scoreboard().empty());
}

// A question's voice: a recording of it wins; without one the speech engine speaks it in the
// pack's voice; at the quick pace, when the announcement is cut short, the screen comes at once
// and the voice as soon as it is made.
TEST_F(Game, AQuestionIsSpokenUnlessARecordingOfItIsThere) {
  for (const bool recorded : {false, true}) {
    SCOPED_TRACE(recorded ? "recorded" : "spoken");
    for (int n = 1; n <= 24; ++n) {
      const auto file = dir.path() / "narration" / "WAV" / "SS" / ("N" + std::to_string(n) + ".wav");
      if (recorded)
        qltest::touch(dir.path(), "narration/WAV/SS/N" + std::to_string(n) + ".wav");
      else
        std::filesystem::remove(file);
    }
    fresh();
    ASSERT_TRUE(driver->advance_until_screen("TJOGO", 20'000));
    const auto heard = voices();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].found);
    EXPECT_EQ(heard[0].spoken, !recorded);
    EXPECT_EQ(heard[0].name, driver->m().narration_root + "\\WAV\\SS\\" + driver->m().question_number + ".wav");
  }
  std::filesystem::remove_all(dir.path() / "narration");

  fresh();
  driver->m().settings.quick_pace = true;
  driver->click_at(320, 240);  // the announcement cut short: the question is drawn and shown now
  ASSERT_EQ(driver->active_name(), "TJOGO");
  driver->advance(100);
  const auto heard = voices();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].spoken);
  EXPECT_EQ(driver->active_name(), "TJOGO");
}

// With no espeak-ng data, or with data cut short that crash the engine, the game plays on
// without the spoken questions, and says so once.
TEST_F(Game, WithoutSpeechDataTheGamePlaysOnWithoutVoices) {
  for (const char* damaged : {"", "phondata"}) {
    const qltest::TempDir data;
    if (*damaged) {
      ASSERT_TRUE(qltest::copy_damaged_espeak_data(data.path(), damaged));
    }
    testing::internal::CaptureStderr();
    fresh(data.path());
    for (int question = 1; question <= 2; ++question) {
      ASSERT_TRUE(driver->advance_until_screen("TJOGO", 20'000)) << question;
      answer(true);
      ASSERT_TRUE(driver->advance_until_screen("VALENDO", 20'000)) << question;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(voices().empty()) << damaged;
    const auto told = err.find("no voices");
    ASSERT_NE(told, std::string::npos) << err;
    EXPECT_EQ(err.find("no voices", told + 1), std::string::npos) << err;
    EXPECT_EQ(driver->m().climb.level, 2);
  }
}

TEST_F(Game, SkipsKeepTheLevelAndTheStake) {
  Module1& m = driver->m();
  // A skip at the first level of a round: the level comes again, announced by its amount.
  struct Case {
    int level;
    const char* zone;
    Level after_skip;
  };
  for (const Case c : {Case{1, "PULO1", {0, 0, 1000, 96, 428, "1000", 8}},
                       Case{6, "PULO2", {5000, 2500, 10000, 296, 336, "10000", 8}}}) {
    while (m.climb.level < c.level - 1 || driver->active_name() == "TJOGO") {
      if (driver->active_name() == "VALENDO") announced(m.climb.level + 1);
      answer(true);
      ASSERT_TRUE(driver->advance_until_screen("VALENDO", 10'000));
    }
    announced(c.level);
    const std::string skipped = m.question_number;
    ASSERT_TRUE(driver->click(c.zone));
    ASSERT_TRUE(driver->advance_until_screen("VALENDO", 1000)) << c.level;
    const int64_t start = now();
    driver->advance(3000);
    EXPECT_EQ(m.climb.level, c.level);
    EXPECT_NE(m.question_number, skipped);
    EXPECT_EQ(m.climb.prize_stop, c.after_skip.stop) << c.level;
    EXPECT_EQ(m.climb.prize_right, c.after_skip.right) << c.level;
    EXPECT_TRUE(played("VALOR", std::string("\\audios\\") + c.after_skip.voice + ".wav", start)) << c.level;
    EXPECT_FALSE(played("VALOR", std::string("\\audios\\") + kLevels[c.level - 1].voice + ".wav", start));
    ASSERT_TRUE(driver->advance_until_screen("TJOGO", 20'000));
    EXPECT_EQ(now() - start, (3 + c.after_skip.wait) * 1000) << c.level;
    EXPECT_EQ(m.climb.status_mark, QuestionOutcome::none);
    // The skip stays spent, and shows it, on the questions that follow.
    EXPECT_EQ(driver->screen("TJOGO").ctl(c.zone).picture, std::string("\\img\\AJUDA") + c.zone[4] + "A.jpg");
    driver->click(c.zone);
    EXPECT_EQ(m.climb.level, c.level);
    EXPECT_EQ(m.step_delay, 0);
  }
  // Two skips in one second: the next question comes one level lower.
  fresh();
  announced(1);
  answer(true);
  ASSERT_TRUE(driver->advance_until_screen("VALENDO", 10'000));
  announced(2);
  driver->advance(300);
  ASSERT_TRUE(driver->click("PULO3"));
  driver->advance(300);
  ASSERT_TRUE(driver->click("PULO1"));
  ASSERT_TRUE(driver->advance_until_screen("VALENDO", 1000));
  driver->advance(3000);
  EXPECT_EQ(driver->m().climb.level, 1);  // a new game: a new shared record
  EXPECT_EQ(driver->m().climb.prize_right, 1000);
}

TEST_F(Game, CardsNarrationAlternatesWithTheGames) {
  for (const char* narration : {"carta.wav", "TIRATRES.WAV", "carta.wav"}) {
    announced(1);
    const int64_t start = now();
    ASSERT_TRUE(driver->click("CARTAS"));
    EXPECT_TRUE(played("SOM", std::string("\\audios\\") + narration, start)) << narration;
    // Stop and take the money: back at the menu, the next game starts.
    ASSERT_TRUE(driver->click("escolha", 2));
    driver->advance(200);
    ASSERT_TRUE(driver->click("escolha", 0));
    ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 20'000));
    start_game();
  }
}

TEST(Desktop, ClosingTheWindowEndsTheGameCleanly) {
  qltest::TempDir dir;
  qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(2));
  Driver driver({.game_dir = dir.path(), .first_screen = "TELAPRI"});
  driver.start();
  driver.app().turn(Input{InputKind::Quit});
  EXPECT_TRUE(driver.frame().ended());
  EXPECT_EQ(driver.frame().exit_code(), 0);
}

}  // namespace
}  // namespace ql

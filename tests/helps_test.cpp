// The six helps of the question screen, each played through the screen on the virtual clock,
// alone and when another click comes while its step is pending.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/cards.h"
#include "game/tjogo_layout.h"
#include "round_fixture.h"

namespace ql {
namespace {

using Answers = std::vector<int>;

// ------------------------------------------------------------------ skips

class Helps : public Round {
 protected:
  Module1& m() { return driver->m(); }
  // The click sounds played (the "sound" calls), in order.
  std::vector<std::string> clicks() const { return calls("sound", ""); }
  bool still_on_question() const { return log.empty(); }
  // The placards at 1 s (a draw of 27), the guests at 4 s, and on to 20 s.
  void placards_then_guests() {
    draws->give({27});
    at(1000);
    ASSERT_TRUE(driver->click("APLACAS"));
    at(4000);
    ASSERT_TRUE(driver->click("COLEGAS"));
    at(20000);
  }
};

TEST_F(Helps, EachSkipLeavesTheQuestionAfterOneSecond) {
  struct Case {
    int n;
    const char* silent;
  };
  for (const Case c : {Case{1, "N"}, Case{2, "S"}, Case{3, "N"}}) {
    Question q;
    q.silent = c.silent;
    open(q);
    const std::string zone = "PULO" + std::to_string(c.n);
    const tjogo_layout::Help& skip = *tjogo_layout::find_help(zone);
    ASSERT_EQ(tjogo_layout::skip_number(skip), c.n);
    at(400);
    ASSERT_TRUE(driver->click(zone));
    // The skip sound plays also with sounds off.
    EXPECT_EQ(played_at("SOM", "\\SONS\\OHOU.wav"), 400) << zone;
    EXPECT_EQ(ctl(zone).picture, skip.used_picture);
    EXPECT_EQ(m().climb.level, 2);
    EXPECT_EQ(m().climb.*skip.used(), kTrue);
    EXPECT_EQ(m().climb.status_mark, QuestionOutcome::skipped);
    EXPECT_EQ(m().step_name, "ESPERA PROXIMA PERGUNTA");
    EXPECT_EQ(m().step_delay, 1);
    EXPECT_TRUE(clicks().empty());
    at(999);
    EXPECT_TRUE(still_on_question());
    at(1000);
    EXPECT_EQ(log, std::vector<std::string>{"VALENDO"});
    EXPECT_EQ(m().climb.level, 2);  // the prize screen raises it again
    EXPECT_EQ(m().climb.prize_final, kUntouched);
    EXPECT_EQ(m().climb.prize_stop, kStop);
  }
}

TEST_F(Helps, SkipsAtTheFirstAndTheLastLevel) {
  for (const int16_t level : {1, 16}) {
    Question q;
    q.level = level;
    open(q);
    driver->click("PULO3");
    EXPECT_EQ(m().climb.level, level - 1);
    at(1000);
    // At level 16 a skip leads to a fresh last question, not to the end of the game.
    EXPECT_EQ(log, std::vector<std::string>{"VALENDO"}) << level;
  }
}

TEST_F(Helps, TwoSkipsInOneSecondSpendBothAndGoOneLevelLower) {
  open();
  at(200);
  driver->click("PULO1");
  at(700);
  driver->click("PULO2");
  EXPECT_EQ(m().climb.used_pulo1, kTrue);
  EXPECT_EQ(m().climb.used_pulo2, kTrue);
  EXPECT_EQ(m().climb.level, 1);
  at(1000);
  EXPECT_EQ(log, std::vector<std::string>{"VALENDO"});
}

TEST_F(Helps, QuickSkipsNeverTakeTheLadderBelowItsFirstRung) {
  // The announcement raises the level by one for the next question: the level it is left with
  // here is one below the next question's. Two skips 20 ms apart go one rung lower, but never
  // below the first.
  struct Case {
    int16_t level, next_question;
  };
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{16, 15}}) {
    Question q;
    q.level = c.level;
    open(q);
    at(200);
    ASSERT_TRUE(driver->click("PULO1"));
    at(220);
    ASSERT_TRUE(driver->click("PULO2"));
    EXPECT_EQ(m().climb.level + 1, c.next_question) << c.level;
    at(1200);
    EXPECT_EQ(log, std::vector<std::string>{"VALENDO"}) << c.level;
  }
}

// A help spent earlier in the game shows no hand pointer, and a click on it does nothing at all,
// not even the click's sound.
TEST_F(Helps, AUsedHelpClickedAgainDoesNothing) {
  struct Case {
    const char* zone;
    int16_t Climb::*flag;
  };
  for (const Case c : {Case{"PULO1", &Climb::used_pulo1}, Case{"PULO2", &Climb::used_pulo2},
                       Case{"PULO3", &Climb::used_pulo3}, Case{"CARTAS", &Climb::used_cartas},
                       Case{"APLACAS", &Climb::used_placas}, Case{"COLEGAS", &Climb::used_colegas}}) {
    open({}, [&](Module1& m) { m.climb.*c.flag = kTrue; });
    schedule_step(m(), driver->clock(), "SOMETHING", 5);
    at(300);
    const Control& zone = ctl(c.zone);
    EXPECT_FALSE(driver->frame().hand_at(zone.rect.x + zone.rect.w / 2, zone.rect.y + zone.rect.h / 2)) << c.zone;
    EXPECT_TRUE(driver->click(c.zone)) << c.zone;
    EXPECT_EQ(clicks(), std::vector<std::string>{}) << c.zone;
    EXPECT_EQ(calls("play", "SOM").size(), 1u) << c.zone;  // the spoken question only
    EXPECT_EQ(m().step_name, "SOMETHING") << c.zone;
    EXPECT_EQ(m().step_delay, 5) << c.zone;
    EXPECT_EQ(m().climb.level, 3) << c.zone;
    EXPECT_EQ(m().climb.status_mark, QuestionOutcome::none) << c.zone;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(ctl("PERCENTUAL_PLACA", i).visible) << c.zone;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ctl("PERCENTUAL_CONV", i).visible) << c.zone;
    EXPECT_EQ(draws->asked().size(), 1u) << c.zone;  // the suspense track only
  }
}

TEST_F(Helps, ASkipDropsAPickedLabel) {
  open();
  at(1200);
  driver->click("resposta", 3);
  ASSERT_TRUE(ctl("escolha", 0).visible);
  at(1500);
  ASSERT_TRUE(driver->click("PULO2"));
  EXPECT_FALSE(m().answer_chosen);
  EXPECT_FALSE(ctl("escolha", 0).visible);
  EXPECT_FALSE(ctl("escolha", 1).visible);
  EXPECT_TRUE(ctl("escolha", 2).visible);
  EXPECT_EQ(ctl("resposta", 3).fore, colors::kWhite);
  at(2000);
  EXPECT_EQ(log, std::vector<std::string>{"VALENDO"});
  EXPECT_EQ(m().climb.level, 2);
}

TEST_F(Helps, ASkipAfterTheTimeIsUpStillLeadsToTheNextQuestion) {
  // Time-up locks the answers but not the helps: a skip in the five seconds before the menu
  // comes due first and leaves for the next question.
  open();
  at(51000);
  ASSERT_FALSE(ctl("escolha", 2).enabled);
  at(52500);
  ASSERT_TRUE(driver->click("PULO3"));
  at(53000);
  EXPECT_EQ(log, std::vector<std::string>{"VALENDO"});
  at(60000);
  EXPECT_EQ(log, std::vector<std::string>{"VALENDO"});
}

TEST_F(Helps, SkipsAreIgnoredWhileTheHelpsAreDisabled) {
  struct Case {
    const char* what;
    bool picture;
    std::vector<std::pair<const char*, int>> clicks;
  };
  const Case cases[] = {
      {"picture pick", true, {{"Image1", -1}}},
      {"yes", false, {{"resposta", 0}, {"escolha", 0}}},
      {"stop", false, {{"escolha", 2}}},
  };
  for (const Case& c : cases) {
    open(c.picture ? picture_question() : Question{});
    for (const auto& [name, index] : c.clicks) driver->click(name, index);
    for (const char* zone : {"PULO1", "PULO2", "PULO3", "CARTAS", "APLACAS", "COLEGAS"})
      EXPECT_FALSE(driver->click(zone)) << c.what << " " << zone;
    EXPECT_EQ(m().climb.used_pulo1, kFalse) << c.what;
    EXPECT_EQ(m().climb.level, 3) << c.what;
    EXPECT_EQ(played_at("SOM", "\\SONS\\OHOU.wav"), -1) << c.what;
  }
}

// ------------------------------------------------------------------ cards

TEST_F(Helps, CardsNarrationDrawAndUsedPicture) {
  struct Case {
    int card, pick;
    const char* picture;
    Answers removed;  // the right answer is 2
  };
  const Case cases[] = {
      {kKing, 0, "\\img\\rei.jpg", {}},
      {kAce, 3, "\\img\\as.jpg", {4}},
      {kTwo, 1, "\\img\\dois.jpg", {1, 4}},
      {kThree, 0, "\\img\\tres.jpg", {1, 3, 4}},
  };
  for (const int16_t toggle : {1, 2}) {
    for (const Case& c : cases) {
      Question q;
      q.silent = toggle == 1 ? "N" : "S";
      open(q, [toggle](Module1& m) { m.game_toggle = toggle; });
      draws->give({c.card});
      if (c.pick) draws->give({c.pick});
      const std::string what = std::string(c.picture) + " toggle " + std::to_string(toggle);
      ASSERT_TRUE(driver->click("CARTAS"));
      // The narration alternates with the games of a run and plays also with sounds off.
      EXPECT_EQ(played_at("SOM", toggle == 1 ? "\\audios\\carta.wav" : "\\audios\\TIRATRES.WAV"), 0) << what;
      EXPECT_EQ(m().climb.used_cartas, kTrue);
      EXPECT_EQ(m().step_name, "ESPERA CARTAS");
      at(2999);
      EXPECT_EQ(ctl("CARTAS").picture, "") << what;
      at(3000);
      EXPECT_EQ(clicks(), std::vector<std::string>{toggle == 1 ? "\\sons\\clique2.wav" : "\\sons\\semsom.wav"});
      EXPECT_EQ(ctl("CARTAS").picture, c.picture) << what;
      EXPECT_EQ(ctl("CARTAS").rect.x, 516);
      EXPECT_EQ(ctl("CARTAS").rect.y, 353);  // one pixel lower than at rest
      EXPECT_EQ(draws->left(), 0u) << what;
      EXPECT_EQ(draws->asked().size(), c.pick ? 3u : 2u) << what;  // suspense, card, pick
      EXPECT_EQ(draws->asked()[1], (std::pair<int64_t, int64_t>{1, 4})) << what;
      if (c.pick) {
        EXPECT_EQ(draws->asked()[2], (std::pair<int64_t, int64_t>{1, 3})) << what;
      }
      EXPECT_EQ(m().step_name, "MOSTRA A CARTA");
      at(5999);
      EXPECT_EQ(played_at("SOM", "\\audios\\quale.wav"), -1);
      at(6000);
      EXPECT_EQ(played_at("SOM", "\\audios\\quale.wav"), 6000) << what;
      EXPECT_EQ(ctl("CARTAS").picture, "\\img\\CARTAS_X.JPG");
      EXPECT_EQ(ctl("CARTAS").rect.x, 500);
      EXPECT_EQ(ctl("CARTAS").rect.y, 354);
      EXPECT_EQ(m().step_name, "");
      EXPECT_EQ(m().step_delay, 0);
      // Removed answers stay removed: greyed and deaf to clicks.
      for (int k = 1; k <= 4; ++k) {
        const bool gone = std::count(c.removed.begin(), c.removed.end(), k) == 1;
        EXPECT_EQ(ctl("resposta", k - 1).fore == tjogo_layout::kRemovedAnswer, gone) << what << " answer " << k;
        EXPECT_EQ(ctl("resposta", k - 1).enabled, !gone) << what << " answer " << k;
      }
      if (!c.removed.empty()) {
        EXPECT_FALSE(driver->click("resposta", c.removed[0] - 1)) << what;
      }
      EXPECT_TRUE(still_on_question());
    }
  }
}

TEST_F(Helps, RemovedAnswersStayRemovedThroughTheNoButton) {
  // Text question: the no button turns every label white, the removed ones stay greyed.
  open();
  draws->give({kThree});
  driver->click("CARTAS");
  at(3000);
  ASSERT_TRUE(driver->click("resposta", 1));
  driver->click("escolha", 1);
  at(3200);
  for (int i : {0, 2, 3}) {
    EXPECT_FALSE(ctl("resposta", i).enabled) << i;
    EXPECT_EQ(ctl("resposta", i).fore, tjogo_layout::kRemovedAnswer) << i;
  }
  EXPECT_EQ(ctl("resposta", 1).fore, colors::kWhite);
  EXPECT_FALSE(ctl("BARRA", 1).visible);

  // Picture question: a picture pick after the draw, then no. The pictures are not reloaded, so
  // the removed ones stay hidden and the picked one keeps its picked variant.
  open(picture_question());
  draws->give({kTwo, 2});  // right answer 2, pick 2: answers 1 and 3 go
  driver->click("CARTAS");
  at(3000);
  EXPECT_FALSE(ctl("Image1").visible);
  EXPECT_FALSE(ctl("Image3").visible);
  ASSERT_TRUE(driver->click("Image4"));
  driver->click("escolha", 1);
  at(7000);
  EXPECT_FALSE(ctl("Image1").visible);
  EXPECT_FALSE(ctl("Image3").visible);
  EXPECT_TRUE(ctl("Image4").visible);
  EXPECT_EQ(ctl("Image4").picture, "\\FIGURAS\\BTSUNA.JPG");
  EXPECT_EQ(calls("picture", "Image1").size(), 1u);
}

TEST_F(Helps, CardsWithoutARightAnswerRemoveNothing) {
  Question q;
  q.right = "5";
  open(q);
  draws->give({kThree});
  driver->click("CARTAS");
  at(3000);
  EXPECT_EQ(ctl("CARTAS").picture, "\\img\\tres.jpg");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ctl("resposta", i).visible) << i;
}

TEST_F(Helps, CardsStepReplacedByThePlacards) {
  // During the narration: no card is drawn, yet the help is spent and shows as used when the
  // placards close.
  open();
  driver->click("CARTAS");
  at(1000);
  draws->give({30});
  ASSERT_TRUE(driver->click("APLACAS"));
  EXPECT_EQ(m().step_name, "QUALECOLEGAS");
  at(7999);
  EXPECT_EQ(ctl("CARTAS").picture, "");
  EXPECT_EQ(m().climb.used_cartas, kTrue);
  EXPECT_EQ(draws->asked().size(), 2u);  // suspense and the placards, no card
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ctl("resposta", i).visible) << i;
  at(8000);
  EXPECT_EQ(ctl("CARTAS").picture, "\\img\\CARTAS_X.JPG");
  EXPECT_EQ(ctl("CARTAS").rect.x, 500);
  EXPECT_EQ(ctl("CARTAS").rect.y, 354);

  // While the card is shown: the card stays until the placards close.
  open();
  draws->give({kAce, 1});
  driver->click("CARTAS");
  at(4000);
  draws->give({30});
  driver->click("APLACAS");
  at(10999);
  EXPECT_EQ(ctl("CARTAS").picture, "\\img\\as.jpg");
  EXPECT_EQ(ctl("CARTAS").rect.y, 353);
  at(11000);
  EXPECT_EQ(ctl("CARTAS").picture, "\\img\\CARTAS_X.JPG");
  EXPECT_FALSE(ctl("resposta", 0).enabled);  // the ace took answer 1 away for good
}

TEST_F(Helps, YesDuringTheNarrationSpendsTheCardsWithoutADraw) {
  open();
  driver->click("resposta", 1);
  driver->click("CARTAS");
  at(1000);
  driver->click("escolha", 0);
  at(3500);
  EXPECT_EQ(m().climb.used_cartas, kTrue);
  EXPECT_EQ(ctl("CARTAS").picture, "");
  EXPECT_EQ(m().climb.status_mark, QuestionOutcome::right);
}

// ------------------------------------------------------------------ placards

// The shares show at once; seven seconds later "quale" asks, and they stay readable, not
// crossed over by the used picture, until the question ends.
TEST_F(Helps, PlacardsShowTheSharesUntilTheQuestionEnds) {
  struct Case {
    int r;
    const char* right;
    const char* silent;
    std::array<const char*, 4> captions;
  };
  const Case cases[] = {
      {27, "3", "N", {"7%", "13%", "73%", "7%"}},
      {1, "1", "S", {"99%", "0%", "0%", "1%"}},
      {51, "4", "N", {"25%", "13%", "13%", "49%"}},
      {10, "7", "N", {"99 %", "99 %", "99 %", "99 %"}},  // no right answer: the captions stay
  };
  for (const Case& c : cases) {
    Question q;
    q.right = c.right;
    q.silent = c.silent;
    open(q);
    at(1500);
    draws->give({c.r});
    ASSERT_TRUE(driver->click("APLACAS"));
    EXPECT_EQ(played_at("SOM", "\\SONS\\70.wav"), 1500) << c.r;
    EXPECT_EQ(m().climb.used_placas, kTrue);
    EXPECT_EQ(draws->asked().back(), (std::pair<int64_t, int64_t>{1, 51}));
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(ctl("PERCENTUAL_PLACA", i).visible) << c.r << " " << i;
      EXPECT_EQ(ctl("PERCENTUAL_PLACA", i).caption, c.captions[static_cast<std::size_t>(i)]) << c.r << " " << i;
    }
    EXPECT_TRUE(clicks().empty());
    at(7999);
    EXPECT_TRUE(ctl("PERCENTUAL_PLACA", 0).visible);
    EXPECT_EQ(ctl("APLACAS").picture, "");
    at(8000);
    EXPECT_EQ(played_at("SOM", "\\audios\\quale.wav"), 8000);
    EXPECT_EQ(m().step_name, "");
    at(40000);
    EXPECT_EQ(ctl("APLACAS").picture, "");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ctl("PERCENTUAL_PLACA", i).visible) << i;
    EXPECT_TRUE(still_on_question());
  }
}

TEST_F(Helps, PlacardsThenGuests) {
  // The guests' step replaces the placards'; both helps' results stay up until the question ends.
  open();
  draws->give({20});
  driver->click("APLACAS");
  at(2000);
  driver->click("COLEGAS");
  EXPECT_EQ(m().step_name, "QUALECONVIDADOS");
  at(8999);
  EXPECT_EQ(ctl("APLACAS").picture, "");
  EXPECT_TRUE(ctl("PERCENTUAL_CONV", 0).visible);
  at(9000);
  EXPECT_EQ(played_at("SOM", "\\audios\\quale.wav"), 9000);
  EXPECT_EQ(ctl("COLEGAS").picture, "");
  EXPECT_EQ(ctl("APLACAS").picture, "");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ctl("PERCENTUAL_CONV", i).visible) << i;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ctl("PERCENTUAL_PLACA", i).visible) << i;
  EXPECT_EQ(ctl("PERCENTUAL_PLACA", 1).caption, "80%");
  at(20000);
  EXPECT_TRUE(ctl("PERCENTUAL_PLACA", 1).visible);
}

// ------------------------------------------------------------------ guests

TEST_F(Helps, GuestsAnswersStayUntilTheQuestionEnds) {
  struct Case {
    const char* right;
    const char* silent;
    std::array<const char*, 3> captions;
  };
  const Case cases[] = {
      {"3", "N", {"4", "3", "3"}},
      {"1", "S", {"1", "3", "1"}},
      {"", "N", {"", "", ""}},  // no right answer: the captions stay as they were
  };
  for (const Case& c : cases) {
    Question q;
    q.right = c.right;
    q.silent = c.silent;
    open(q);
    at(500);
    ASSERT_TRUE(driver->click("COLEGAS"));
    EXPECT_EQ(played_at("SOM", "\\audios\\colegas.wav"), 500) << c.right;
    EXPECT_EQ(m().climb.used_colegas, kTrue);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(ctl("PERCENTUAL_CONV", i).visible) << i;
      EXPECT_EQ(ctl("PERCENTUAL_CONV", i).caption, c.captions[static_cast<std::size_t>(i)]) << c.right << " " << i;
    }
    EXPECT_EQ(draws->asked().size(), 1u);  // nothing drawn
    at(6999);
    EXPECT_TRUE(ctl("PERCENTUAL_CONV", 2).visible);
    at(7000);
    EXPECT_EQ(played_at("SOM", "\\audios\\quale.wav"), 7000);
    at(40000);
    EXPECT_EQ(ctl("COLEGAS").picture, "");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ctl("PERCENTUAL_CONV", i).visible) << i;
  }
}

// ------------------------------------------------------------------ answers read aloud

// Off (the default), the question is spoken alone and no help says more; on, the engine goes on
// with a text question's four answers, and the guests' answers and the placards' shares are
// spoken once the help's own sound has had its time. A recording plays as it is.
TEST_F(Helps, WithTheAnswersReadTheyFollowTheQuestionAndTheHelpsAreSpoken) {
  struct Case {
    const char* what;
    bool read, recorded, pictures;
    const char* question;  // what the question's voice says; empty: the recording plays
  };
  const Case cases[] = {
      {"off", false, false, false, "Which is the second?"},
      {"on", true, false, false, "Which is the second? A: First. B: Second. C: Third. D: Fourth."},
      {"on, picture answers", true, false, true, "Which is the second?"},
      {"on, recorded", true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto recording = dir.path() / "narration/WAV/SS/N7.wav";
    if (!c.recorded)
      std::filesystem::remove(recording);
    else
      qltest::touch(dir.path(), "narration/WAV/SS/N7.wav");
    open(c.pictures ? picture_question() : Question{}, [&](Module1& m) { m.settings.read_answers = c.read; });
    at(100);
    const auto played_on = [&](std::string_view player) {
      std::vector<MediaCall> out;
      for (const auto& call : driver->backend().calls())
        if (call.kind == "play" && call.target == player) out.push_back(call);
      return out;
    };
    const auto som = played_on("SOM");
    ASSERT_EQ(som.size(), 1u);
    EXPECT_EQ(som[0].spoken, !c.recorded);
    EXPECT_EQ(som[0].words, c.question);

    placards_then_guests();
    const auto reading = played_on("LEITURA");
    if (!c.read) {
      EXPECT_TRUE(reading.empty());
      continue;
    }
    ASSERT_EQ(reading.size(), 2u);
    EXPECT_EQ(reading[0].at_ms, 3500);
    EXPECT_TRUE(reading[0].spoken);
    EXPECT_EQ(reading[0].words, "The audience: A, 13 percent. B, 73 percent. C, 7 percent. D, 7 percent.");
    EXPECT_EQ(reading[1].at_ms, 6500);
    EXPECT_EQ(reading[1].words, "The guests say: D, B, B.");
  }
}

// The helps' words are the game's, not the pack's: spoken in the voice of their language even
// when the pack's questions are spoken in another.
TEST_F(Helps, TheHelpsWordsAreSpokenInTheVoiceOfTheirLanguage) {
  open({}, [](Module1& m) {
    m.settings.read_answers = true;
    m.pack_voice = "fr";
  });
  driver->app().context().trace.on = true;
  testing::internal::CaptureStderr();
  placards_then_guests();
  const std::string trace = testing::internal::GetCapturedStderr();
  const std::string voice = "(" + std::string(kEnglish.voice) + ")";
  for (const char* help : {"(placards' shares)", "(guests' answers)"})
    EXPECT_NE(trace.find(std::string("speak ") + help + " " + voice), std::string::npos) << help << "\n" << trace;
}

}  // namespace
}  // namespace ql

// The question screen, played through the headless game on the virtual clock. The screen opens
// at 0 ms, at 10:00:00.000.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

#include "game/tjogo_layout.h"
#include "round_fixture.h"

namespace ql {
namespace {

// ------------------------------------------------------------------ presentation

TEST_F(Round, QuestionAndAnswersAreFittedToTheirBoxes) {
  Question q;
  q.text = "  " + std::string(80, 'q') + " ";
  open(q);
  EXPECT_EQ(ctl("pergunta").caption, q.text);
  EXPECT_EQ(ctl("pergunta").fit.sizes.data(), kQuestionBox.fit.sizes.data());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ctl("resposta", i).fit.sizes.data(), kAnswerBox.fit.sizes.data()) << i;
}

TEST_F(Round, PresentsATextQuestion) {
  struct Case {
    const char* silent;
    int16_t level;
  };
  for (const Case c : {Case{"N", 3}, Case{"S", 16}}) {
    Question q;
    q.silent = c.silent;
    q.level = c.level;
    open(q, [](Module1& m) { m.settings.button_effect = 33; });
    const Module1& m = driver->m();
    EXPECT_EQ(ctl("TAPA_PERG_FIG").rect.x, 178);
    EXPECT_EQ(ctl("TAPA_PERG_FIG").rect.y, 126);
    EXPECT_EQ(ctl("TAPA_PERG_FIG").picture, "\\img\\TAPA_RESP.JPG");
    const int tops[] = {144, 190, 234, 280};
    for (int i = 0; i < 4; ++i) {
      const Control& label = ctl("resposta", i);
      EXPECT_TRUE(label.visible);
      EXPECT_EQ(label.caption, q.answers[i]);
      EXPECT_EQ(label.rect.x, 192);
      EXPECT_EQ(label.rect.y, tops[i]);
      EXPECT_EQ(label.effect, 33);
      EXPECT_EQ(label.fore, colors::kWhite);
      EXPECT_FALSE(ctl("Image" + std::to_string(i + 1)).visible);
    }
    EXPECT_TRUE(ctl("pergunta").visible);
    EXPECT_TRUE(ctl("participante").visible);
    EXPECT_EQ(ctl("participante").caption, "ANA");
    EXPECT_EQ(ctl("FXLabel1").caption, "40");
    EXPECT_EQ(ctl("coloca_ouro").picture, "\\img\\ouro" + std::to_string(c.level) + ".jpg");
    EXPECT_TRUE(ctl("escolha", 2).visible);
    EXPECT_FALSE(ctl("escolha", 0).visible);
    EXPECT_EQ(m.seconds_left, 41);
    EXPECT_EQ(m.step_delay, 0);
    EXPECT_EQ(m.step_name, "");
    // The spoken question plays whatever the sound setting; the suspense music only with sounds on.
    EXPECT_EQ(calls("play", "SOM"), std::vector<std::string>{m.narration_root + "\\WAV\\SS\\N7.wav"});
    ASSERT_GE(m.suspense_track, 1);
    ASSERT_LE(m.suspense_track, 6);
    const std::vector<std::string> music{"\\audios\\susp" + std::to_string(m.suspense_track) + ".wav"};
    EXPECT_EQ(calls("play", "TRILHA"), std::string(c.silent) == "N" ? music : std::vector<std::string>{});
  }
}

TEST_F(Round, SuspenseTracksOneToSix) {
  std::set<int16_t> seen;
  for (seed = 1; seed <= 60; ++seed) seen.insert(open().m().suspense_track);
  EXPECT_EQ(seen, (std::set<int16_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Round, UsedHelpsShowFromTheStart) {
  // Each help used alone in an earlier question: only its zone shows its used picture, in its spot.
  for (const tjogo_layout::Help& help : tjogo_layout::kHelps) {
    open({}, [&](Module1& m) { m.climb.*help.used() = kTrue; });
    for (const tjogo_layout::Help& other : tjogo_layout::kHelps) {
      const Control& zone = ctl(other.control);
      const bool used = &other == &help;
      EXPECT_EQ(zone.picture, used ? std::string(other.used_picture) : "") << help.control << " " << other.control;
      const Rect spot = used ? other.used_spot : other.zone;
      EXPECT_EQ(zone.rect.x, spot.x) << help.control << " " << other.control;
      EXPECT_EQ(zone.rect.y, spot.y) << help.control << " " << other.control;
    }
  }
  // The cards' used picture stands left of their zone.
  EXPECT_EQ(tjogo_layout::the_help(tjogo_layout::HelpKind::Cards).used_spot.x, 500);
}

TEST_F(Round, HandPointerAndClickZones) {
  open();
  const std::set<std::string> hands{"PULO1",  "PULO2",  "PULO3",  "COLEGAS", "APLACAS", "CARTAS",
                                    "Image1", "Image2", "Image3", "Image4",  "escolha", "resposta"};
  for (const Control& c : screen().controls) EXPECT_EQ(c.hand, hands.count(c.name) == 1) << c.name;
  // The placard numbers and percentages let the clicks and the hand of APLACAS through.
  for (const char* label : {"Label6", "Label7", "Label8", "Label9"}) {
    const Rect r = ctl(label).rect;
    EXPECT_TRUE(driver->frame().hand_at(r.x + r.w / 2, r.y + r.h / 2)) << label;
  }
  for (int i = 0; i < 4; ++i) {
    ctl("PERCENTUAL_PLACA", i).visible = true;
    const Rect r = ctl("PERCENTUAL_PLACA", i).rect;
    EXPECT_TRUE(driver->frame().hand_at(r.x + r.w / 2, r.y + r.h / 2)) << i;
  }
  // The answers and the help zones lie in front of the cover.
  EXPECT_TRUE(driver->frame().hand_at(300, 345));
  EXPECT_TRUE(driver->click("resposta", 3));
  EXPECT_EQ(driver->m().chosen_answer, "4");
}

// ------------------------------------------------------------------ picture questions

TEST_F(Round, PictureQuestionShowsFourPictures) {
  const Question q = picture_question();
  open(q);
  EXPECT_EQ(ctl("TAPA_PERG_FIG").rect.x, 160);
  EXPECT_EQ(ctl("TAPA_PERG_FIG").rect.y, 98);
  EXPECT_EQ(ctl("TAPA_PERG_FIG").picture, "\\img\\TAPA_DESENHO.JPG");
  for (int k = 1; k <= 4; ++k) {
    const Control& image = ctl("Image" + std::to_string(k));
    EXPECT_TRUE(image.visible);
    EXPECT_EQ(image.picture, "\\FIGURAS\\" + q.answers[k - 1] + ".JPG");
    EXPECT_FALSE(ctl("resposta", k - 1).visible);
    EXPECT_EQ(ctl("resposta", k - 1).effect, driver->m().settings.button_effect);
  }
}

TEST_F(Round, PicturePickAndTheBlinkOfTheRightPicture) {
  qltest::touch(dir.path(), "FIGURAS/BTCLOCKE.JPG");  // the wrong pick's red frame
  open(picture_question());
  at(2000);
  EXPECT_TRUE(driver->click("Image3"));
  EXPECT_EQ(ctl("Image3").picture, "\\FIGURAS\\BTCLOCKA.JPG");
  EXPECT_FALSE(ctl("PULO1").enabled);
  EXPECT_EQ(driver->m().chosen_answer, "3");
  at(2300);
  driver->click("escolha", 0);
  at(4000);
  const std::string s = "\\FIGURAS\\diceS.JPG", v = "\\FIGURAS\\diceV.JPG";
  EXPECT_EQ(calls("picture", "Image2"), (std::vector<std::string>{"\\FIGURAS\\dice2.JPG", s, s, v, v, s, s, v, v}));
  EXPECT_EQ(
      calls("picture", "Image3"),
      (std::vector<std::string>{"\\FIGURAS\\BTCLOCK3  .JPG", "\\FIGURAS\\BTCLOCKA.JPG", "\\FIGURAS\\BTCLOCKE.JPG"}));
  at(6900);
  EXPECT_EQ(calls("picture", "Image2").size(), 9u);
  EXPECT_EQ(driver->m().blink_count, 8);
}

TEST_F(Round, NoAfterAPicturePickReloadsPicturesOnlyWhileCardsUnused) {
  for (const int16_t cards : {kFalse, kTrue}) {
    open(picture_question(), [cards](Module1& m) { m.climb.used_cartas = cards; });
    driver->click("Image4");
    driver->click("escolha", 1);
    EXPECT_EQ(ctl("Image4").picture, "\\FIGURAS\\BTSUNA.JPG");  // until the step runs
    at(100);
    EXPECT_EQ(ctl("Image4").picture, cards == kFalse ? "\\FIGURAS\\BTSUN4.JPG" : "\\FIGURAS\\BTSUNA.JPG");
    EXPECT_EQ(calls("picture", "Image1").size(), cards == kFalse ? 2u : 1u);
    EXPECT_FALSE(driver->m().answer_chosen);
    EXPECT_TRUE(ctl("PULO1").enabled);
  }
}

TEST_F(Round, AreYouSureSoundAndClickSound) {
  struct Case {
    const char* silent;
    bool picture;
    bool asks;
  };
  for (const Case c : {Case{"N", false, true}, Case{"S", false, false}, Case{"S", true, true}, Case{"N", true, true}}) {
    Question q = c.picture ? picture_question() : Question{};
    q.silent = c.silent;
    open(q);
    driver->click(c.picture ? "Image1" : "resposta", c.picture ? -1 : 0);
    EXPECT_EQ(played_at("SOM", "\\audios\\CERTEZA2.wav") >= 0, c.asks) << c.silent << c.picture;
    EXPECT_EQ(calls("sound", ""), std::vector<std::string>{"\\sons\\" + driver->m().click_wav});
    // A label pick leaves the helps usable; a picture pick does not.
    EXPECT_EQ(ctl("APLACAS").enabled, !c.picture);
  }
}

// ------------------------------------------------------------------ the dialogue

// Plays a row of clicks and keys: pick1..pick4 (labels), img1..img4 (pictures), yes, no, stop,
// key:X (a letter or a digit key), +N (N ms go by), wait (150 ms).
void play_row(Driver& d, const std::string& row) {
  std::istringstream in(row);
  for (std::string w; in >> w;) {
    if (w.rfind("pick", 0) == 0) d.click("resposta", w[4] - '1');
    if (w.rfind("img", 0) == 0) d.click("Image" + w.substr(3));
    if (w.rfind("key:", 0) == 0) {
      const char k = w[4];
      if (k >= '0' && k <= '9')
        d.press_key(KeyCode::Digit, k - '0');
      else
        d.press_letter(k);
    }
    if (w[0] == '+') d.advance(std::stoi(w.substr(1)));
    if (w == "yes") d.click("escolha", 0);
    if (w == "no") d.click("escolha", 1);
    if (w == "stop") d.click("escolha", 2);
    if (w == "wait") d.advance(150);
  }
}

TEST_F(Round, AnswerAndStopDialogue) {
  struct Case {
    const char* clicks;
    const char* screen;  // on show afterwards
    TJOGO::Phase phase;
    bool chosen;
    const char* chosen_answer;
    const char* yes_no_stop;  // visible buttons, "yn-" etc.
    bool helps;
    QuestionOutcome status;
    const char* words;  // written over yes and no, "" when none show
  };
  const Case cases[] = {
      {"pick1 wait", "TJOGO", TJOGO::Phase::steps, true, "1", "yn-", true, QuestionOutcome::none, "Final answer?"},
      {"pick1 pick3 wait", "TJOGO", TJOGO::Phase::steps, true, "1", "yn-", true, QuestionOutcome::none,
       "Final answer?"},
      {"stop wait", "TJOGO", TJOGO::Phase::stop_asked, false, "", "yn-", false, QuestionOutcome::none,
       "Stop and take 1,000?"},
      {"pick2 yes wait", "TJOGO", TJOGO::Phase::blinking, true, "2", "---", false, QuestionOutcome::right, ""},
      {"pick1 yes wait", "TJOGO", TJOGO::Phase::blinking, true, "1", "---", false, QuestionOutcome::wrong, ""},
      {"pick1 no wait", "TJOGO", TJOGO::Phase::steps, false, "1", "--s", true, QuestionOutcome::none, ""},
      {"pick1 no wait pick3 wait", "TJOGO", TJOGO::Phase::steps, true, "3", "yn-", true, QuestionOutcome::none,
       "Final answer?"},
      {"stop wait yes wait", "QTGANHOU", TJOGO::Phase::steps, false, "", "", true, QuestionOutcome::stopped, ""},
      {"stop wait no wait", "TJOGO", TJOGO::Phase::steps, false, "", "--s", true, QuestionOutcome::none, ""},
      {"stop wait pick2 wait", "TJOGO", TJOGO::Phase::stop_asked, true, "2", "yn-", false, QuestionOutcome::none,
       "Stop and take 1,000?"},
      {"stop wait pick2 yes wait", "QTGANHOU", TJOGO::Phase::steps, true, "2", "", true, QuestionOutcome::stopped, ""},
      {"stop wait yes yes wait", "QTGANHOU", TJOGO::Phase::steps, false, "", "", true, QuestionOutcome::stopped, ""},
  };
  for (const auto& c : cases) {
    Driver& d = open();
    play_row(d, c.clicks);
    const Module1& m = d.m();
    ASSERT_EQ(d.active_name(), c.screen) << c.clicks;
    EXPECT_EQ(m.climb.status_mark, c.status) << c.clicks;
    EXPECT_EQ(m.answer_chosen, c.chosen) << c.clicks;
    EXPECT_EQ(m.chosen_answer, c.chosen_answer) << c.clicks;
    if (std::string_view(c.screen) != "TJOGO") {
      EXPECT_EQ(m.climb.prize_final, kStop) << c.clicks;
      EXPECT_FALSE(d.frame().is_loaded("TJOGO"));
      continue;
    }
    EXPECT_EQ(dynamic_cast<TJOGO&>(screen()).phase(), c.phase) << c.clicks;
    EXPECT_EQ(m.step_name, "") << c.clicks;  // the phases wait on no step
    const std::string shown = std::string(ctl("escolha", 0).visible ? "y" : "-") +
                              (ctl("escolha", 1).visible ? "n" : "-") + (ctl("escolha", 2).visible ? "s" : "-");
    EXPECT_EQ(shown, c.yes_no_stop) << c.clicks;
    const Control& words = ctl("YES_NO_QUESTION");
    EXPECT_EQ(words.visible ? words.caption : "", c.words) << c.clicks;
    EXPECT_EQ(ctl("PULO1").enabled, c.helps) << c.clicks;
    EXPECT_EQ(ctl("CARTAS").enabled, c.helps) << c.clicks;
    for (int i = 0; i < 4; ++i) {
      const bool marked = m.answer_chosen && m.chosen_answer == std::to_string(i + 1) &&
                          dynamic_cast<TJOGO&>(screen()).phase() != TJOGO::Phase::blinking;
      // The pick lights its whole bar, dark text on amber; a pick taken back leaves none lit.
      if (marked) {
        EXPECT_EQ(ctl("resposta", i).fore, tjogo_layout::kTextOnPick) << c.clicks;
        EXPECT_TRUE(ctl("BARRA", i).visible) << c.clicks;
        EXPECT_EQ(ctl("BARRA", i).picture, tjogo_layout::bar_picture(i + 1, tjogo_layout::BarLook::Picked));
      }
      if (!m.answer_chosen) {
        EXPECT_EQ(ctl("resposta", i).fore, colors::kWhite) << c.clicks;
        EXPECT_FALSE(ctl("BARRA", i).visible) << c.clicks;
      }
    }
  }
}

// Clicks and keys a few ms apart: each waits for the steps the one before it started, so none is
// lost and what shows is what counts.
TEST_F(Round, QuickClicksAndKeysKeepTheirOrder) {
  struct Case {
    bool picture;
    std::vector<std::string> acts;
    const char* chosen;
    QuestionOutcome status;  // set once the answer was judged
  };
  const Case cases[] = {
      {true, {"img3", "no", "img1"}, "1", QuestionOutcome::none},
      {false, {"pick3", "no", "pick1"}, "1", QuestionOutcome::none},
      {false, {"key:C", "key:N", "key:A"}, "1", QuestionOutcome::none},
      {false, {"pick3", "yes", "no"}, "3", QuestionOutcome::wrong},
      {true, {"img3", "yes", "no"}, "3", QuestionOutcome::wrong},
      {false, {"key:3", "key:Y", "key:N"}, "3", QuestionOutcome::wrong},
      {true, {"img2", "key:Y", "key:N"}, "2", QuestionOutcome::right},
  };
  const std::array<std::string, 4> picked{"\\FIGURAS\\BTFLAGA.JPG", "\\FIGURAS\\diceA.JPG", "\\FIGURAS\\BTCLOCKA.JPG",
                                          "\\FIGURAS\\BTSUNA.JPG"};
  for (const auto& c : cases) {
    for (const int gap : {0, 20, 30}) {
      std::string row;
      for (const auto& a : c.acts) row += a + " +" + std::to_string(gap) + " ";
      const Question q = c.picture ? picture_question() : Question{};
      Driver& d = open(q);
      at(1000);
      play_row(d, row + "wait");
      const Module1& m = d.m();
      const std::string chosen = c.chosen;
      SCOPED_TRACE(row);
      EXPECT_EQ(m.climb.status_mark, c.status);
      EXPECT_EQ(m.chosen_answer, chosen);
      EXPECT_TRUE(m.answer_chosen);
      if (c.status != QuestionOutcome::none) {
        EXPECT_EQ(dynamic_cast<TJOGO&>(screen()).phase(), TJOGO::Phase::blinking);
        EXPECT_FALSE(answer_timer().enabled);
        continue;
      }
      // Still to confirm: the pick shows, and only it; yes then judges that very pick.
      EXPECT_EQ(m.step_delay, 0);
      EXPECT_TRUE(ctl("escolha", 0).visible && ctl("escolha", 1).visible);
      EXPECT_FALSE(ctl("escolha", 2).visible);
      for (int k = 1; k <= 4; ++k) {
        const bool mine = chosen == std::to_string(k);
        if (c.picture) {
          EXPECT_EQ(ctl("Image" + std::to_string(k)).picture,
                    mine ? picked[k - 1] : "\\FIGURAS\\" + q.answers[k - 1] + ".JPG");
        } else {
          EXPECT_EQ(ctl("resposta", k - 1).fore, mine ? tjogo_layout::kTextOnPick : colors::kWhite) << k;
        }
      }
      EXPECT_EQ(ctl("PULO1").enabled, !c.picture);  // a picture pick puts the helps away
      play_row(d, "yes wait");
      EXPECT_EQ(m.climb.status_mark, chosen == q.right ? QuestionOutcome::right : QuestionOutcome::wrong);
    }
  }
}

TEST_F(Round, TheStopQuestionNamesWhatTheStopPays) {
  open({}, [](Module1& m) { m.climb.prize_stop = 500000; });
  play_row(*driver, "stop wait");
  EXPECT_EQ(ctl("YES_NO_QUESTION").caption, "Stop and take 500,000?");
  EXPECT_TRUE(ctl("YES_NO_QUESTION").visible);
}

TEST_F(Round, StopAsksWithItsSound) {
  open();
  driver->click("escolha", 2);
  EXPECT_EQ(played_at("SOM", "\\audios\\ouro.wav"), 0);
  EXPECT_EQ(driver->m().step_name, "SIMOUNAO");
  EXPECT_EQ(driver->m().step_delay, kAtOnce);
  at(99);
  EXPECT_EQ(driver->m().step_name, "SIMOUNAO");
  at(100);
  EXPECT_EQ(dynamic_cast<TJOGO&>(screen()).phase(), TJOGO::Phase::stop_asked);
  EXPECT_EQ(driver->m().step_delay, 0);
}

// ------------------------------------------------------------------ outcomes

// The verdict on the bars: a right pick blinks between amber and green and ends green; a wrong
// pick turns red at once while the right answer blinks green beside it. The verdict is written
// beside the clock, and yes, no and stop have gone.
TEST_F(Round, TheVerdictColoursTheBarsAndIsWritten) {
  using tjogo_layout::bar_picture;
  using tjogo_layout::BarLook;
  struct Case {
    int pick;
    const char* verdict;
    Color verdict_colour;
    std::vector<std::string> right_bar;  // answer 2's bar after each blink; "" when plain
  };
  const std::string green = bar_picture(2, BarLook::Right), amber = bar_picture(2, BarLook::Picked);
  const Case cases[] = {
      {1, "WRONG", colors::kRed, {"", green, "", green, "", green, "", green}},
      {2,
       "RIGHT!",
       outcome_row(QuestionOutcome::right).colour,
       {amber, green, amber, green, amber, green, amber, green}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verdict);
    open();
    at(2000);
    driver->click("resposta", c.pick - 1);
    at(2300);
    driver->click("escolha", 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ctl("escolha", i).visible) << i;
    EXPECT_FALSE(ctl("YES_NO_QUESTION").visible);
    EXPECT_FALSE(ctl("VERDICT").visible);
    at(2400);  // "BOTAO SIM" has run: the blinking starts 200 ms later
    EXPECT_TRUE(ctl("VERDICT").visible);
    EXPECT_EQ(ctl("VERDICT").caption, c.verdict);
    EXPECT_EQ(ctl("VERDICT").fore, c.verdict_colour);
    std::vector<std::string> right;
    for (int64_t t = 2600; t <= 4000; t += 200) {
      at(t);
      right.push_back(ctl("BARRA", 1).visible ? ctl("BARRA", 1).picture : "");
      EXPECT_EQ(ctl("resposta", 1).fore, ctl("BARRA", 1).picture == amber && ctl("BARRA", 1).visible
                                             ? tjogo_layout::kTextOnPick
                                             : colors::kWhite)
          << t;
      if (c.pick != 2) {
        EXPECT_EQ(ctl("BARRA", c.pick - 1).picture, bar_picture(c.pick, BarLook::Wrong)) << t;
        EXPECT_TRUE(ctl("BARRA", c.pick - 1).visible) << t;
        EXPECT_EQ(ctl("resposta", c.pick - 1).fore, colors::kWhite) << t;
      }
    }
    EXPECT_EQ(right, c.right_bar);
    EXPECT_EQ(driver->m().blink_count, 8);
    for (int i : {2, 3}) EXPECT_FALSE(ctl("BARRA", i).visible) << i;
    // Locked with the answers: nothing more can be picked or confirmed.
    EXPECT_FALSE(driver->click("escolha", 0));
    EXPECT_FALSE(driver->click("resposta", 2));
  }
}

TEST_F(Round, OutcomeOfAConfirmedAnswer) {
  struct Case {
    int16_t level;
    int pick;
    const char* sound;  // on SOM when "BOTAO SIM" runs
    const char* next;
    int64_t next_at;
    QuestionOutcome status;
    double prize;
    std::vector<std::string> shown;  // activations after TJOGO's
  };
  const Case cases[] = {
      {3, 2, "\\audios\\correta.wav", "VALENDO", 7000, QuestionOutcome::right, kUntouched, {"VALENDO"}},
      {3, 4, "\\SONS\\60.wav", "QTGANHOU", 10000, QuestionOutcome::wrong, kWrong, {"BLANK", "QTGANHOU"}},
      {16, 2, "\\audios\\correta.wav", "QTGANHOU", 7000, QuestionOutcome::none, kRight, {"BLANK", "QTGANHOU"}},
      {16, 1, "\\SONS\\60.wav", "QTGANHOU", 10000, QuestionOutcome::wrong, kWrong, {"BLANK", "QTGANHOU"}},
  };
  for (const auto& c : cases) {
    Question q;
    q.level = c.level;
    open(q);
    at(2000);
    driver->click("resposta", c.pick - 1);
    at(2300);
    driver->click("escolha", 0);  // "BOTAO SIM" at 2400, eight blinks from 2600 to 4000
    at(2400);
    EXPECT_EQ(played_at("SOM", c.sound), 2400) << c.level << c.pick;
    EXPECT_FALSE(answer_timer().enabled);
    at(c.next_at - 1);
    EXPECT_EQ(driver->active_name(), "TJOGO") << c.level << c.pick;
    at(c.next_at);
    EXPECT_EQ(driver->active_name(), c.next) << c.level << c.pick;
    EXPECT_FALSE(driver->frame().is_loaded("TJOGO"));
    EXPECT_EQ(log, c.shown) << c.level << c.pick;
    EXPECT_EQ(driver->m().climb.status_mark, c.status);
    EXPECT_EQ(driver->m().climb.prize_final, c.prize);
    EXPECT_EQ(driver->m().step_delay, 0);
    if (std::string_view(c.next) == "VALENDO") {
      EXPECT_FALSE(driver->m().answer_chosen);
    }
    if (c.status == QuestionOutcome::wrong) {
      EXPECT_EQ(played_at("SOM", "\\audios\\errada.wav"), 7000);
    }
  }
}

// The quick pace halves the wait between the blink of a right answer and the next prize
// announcement (3 s, then 2), and leaves the answer clock as it is.
TEST_F(Round, TheQuickPaceShortensTheWaitAfterARightAnswerOnly) {
  for (const bool quick : {false, true}) {
    open({}, [&](Module1& m) { m.settings.quick_pace = quick; });
    at(11000);
    EXPECT_EQ(ctl("FXLabel1").caption, "39") << quick;
    driver->click("resposta", 1);
    at(11300);
    driver->click("escolha", 0);  // blinks until 13000
    const int64_t next_at = quick ? 15000 : 16000;
    at(next_at - 1);
    EXPECT_EQ(driver->active_name(), "TJOGO") << quick;
    at(next_at);
    EXPECT_EQ(driver->active_name(), "VALENDO") << quick;
  }
}

TEST_F(Round, OutcomeOfAStop) {
  struct Case {
    int16_t level;
    const char* silent;
    int64_t wait_ms;  // from "ENTREGAR O OURO" to the winnings screen
    const char* sound;
  };
  const Case cases[] = {{3, "N", 0, nullptr},
                        {15, "S", 0, nullptr},
                        {16, "N", 5000, "\\audios\\MEIOMILHO.wav"},
                        {16, "S", 9000, "\\audios\\FALTAPEITO.wav"}};
  for (const auto& c : cases) {
    Question q;
    q.level = c.level;
    q.silent = c.silent;
    open(q);
    at(1000);
    driver->click("escolha", 2);
    at(2900);
    driver->click("escolha", 0);
    at(3000);  // "ENTREGAR O OURO" runs
    if (c.wait_ms > 0) {
      EXPECT_EQ(played_at("SOM", c.sound), 3000);
      EXPECT_EQ(driver->m().step_name, "ESPERAMEIOZUDODA");
      EXPECT_FALSE(answer_timer().enabled);
      for (int i = 0; i < 3; ++i) EXPECT_FALSE(ctl("escolha", i).enabled);
      EXPECT_FALSE(ctl("resposta", 0).enabled);
      EXPECT_TRUE(ctl("PULO1").enabled);
      EXPECT_TRUE(ctl("CARTAS").enabled);
      const std::string clock = ctl("FXLabel1").caption;
      at(3000 + c.wait_ms - 1);
      EXPECT_EQ(driver->active_name(), "TJOGO");
      EXPECT_EQ(ctl("FXLabel1").caption, clock);  // the answer clock stands still
    }
    at(3000 + c.wait_ms);
    EXPECT_EQ(driver->active_name(), "QTGANHOU") << c.level << c.silent;
    EXPECT_EQ(driver->m().climb.status_mark, QuestionOutcome::stopped);
    EXPECT_EQ(driver->m().climb.prize_final, kStop);
    EXPECT_EQ(log, (std::vector<std::string>{"BLANK", "QTGANHOU"}));
  }
}

TEST_F(Round, StepsThatCloseThePlacardsAndTheGuests) {
  struct Case {
    const char* step;
    const char* zone;
    const char* picture;
    const char* percents;
    int count;
  };
  for (const Case c : {Case{"QUALECOLEGAS", "APLACAS", "\\img\\PLACAS_X.JPG", "PERCENTUAL_PLACA", 4},
                       Case{"QUALECONVIDADOS", "COLEGAS", "\\img\\CONVIDADOS_X.JPG", "PERCENTUAL_CONV", 3}}) {
    // With the help's results on show they stay, and the zone keeps its picture; without, the
    // zone shows its used picture.
    for (const bool shown : {true, false}) {
      open();
      driver->m().climb.used_placas = driver->m().climb.used_colegas = kTrue;
      for (int i = 0; i < c.count; ++i) ctl(c.percents, i).visible = shown;
      schedule_step(driver->m(), driver->clock(), c.step, 7);
      at(7000);
      EXPECT_EQ(driver->m().step_name, "");
      EXPECT_EQ(driver->m().step_delay, 0);
      EXPECT_EQ(played_at("SOM", "\\audios\\quale.wav"), 7000) << c.step;
      EXPECT_EQ(ctl(c.zone).picture, shown ? "" : c.picture) << c.step;
      for (int i = 0; i < c.count; ++i) EXPECT_EQ(ctl(c.percents, i).visible, shown) << c.step;
    }
  }
}

// ------------------------------------------------------------------ the answer clock

TEST_F(Round, AnswerClockRunsOutAndAbandonsTheGame) {
  open();
  const Module1& m = driver->m();
  at(9999);
  EXPECT_EQ(ctl("FXLabel1").caption, "40");
  EXPECT_EQ(m.seconds_left, 41);
  at(10000);
  EXPECT_EQ(ctl("FXLabel1").caption, "40");
  EXPECT_EQ(m.seconds_left, 40);
  at(11000);
  EXPECT_EQ(ctl("FXLabel1").caption, "39");
  driver->click("resposta", 0);  // picked but not confirmed: the clock goes on
  at(50000);
  EXPECT_EQ(ctl("FXLabel1").caption, "0");
  at(50999);
  EXPECT_TRUE(ctl("escolha", 0).enabled);
  EXPECT_FALSE(ctl("VERDICT").visible);
  EXPECT_FALSE(ctl("ENDING").visible);
  EXPECT_EQ(ctl("resposta", 1).fore, colors::kWhite);
  at(51000);
  // Time's up: the clock keeps its 0, the verdict and the ending say so, and only the right
  // answer shows, green: the pick that was never confirmed no longer shows. The buttons go.
  EXPECT_TRUE(ctl("VERDICT").visible);
  EXPECT_EQ(ctl("VERDICT").caption, "TIME'S UP");
  EXPECT_TRUE(ctl("ENDING").visible);
  EXPECT_EQ(ctl("ENDING").caption, "A SKIP LEFT STILL PLAYS ON");  // until the game is abandoned
  EXPECT_EQ(ctl("BARRA", 1).picture, tjogo_layout::bar_picture(2, tjogo_layout::BarLook::Right));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ctl("BARRA", i).visible, i == 1) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ctl("resposta", i).fore, colors::kWhite) << i;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ctl("escolha", i).enabled || ctl("escolha", i).visible);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(ctl("resposta", i).enabled);
  EXPECT_FALSE(ctl("Image1").enabled);
  EXPECT_TRUE(ctl("PULO1").enabled);  // the helps stay as they were
  EXPECT_EQ(played_at("SOM", "\\audios\\SEMSOM.WAV"), 51000);
  EXPECT_EQ(played_at("CLIQUE", "\\audios\\tempo.wav"), 51000);
  EXPECT_EQ(ctl("FXLabel1").caption, "0");
  at(55999);
  EXPECT_EQ(driver->active_name(), "TJOGO");
  at(56000);
  EXPECT_EQ(driver->active_name(), "TELAPRI");
  EXPECT_FALSE(driver->frame().is_loaded("TJOGO"));
  EXPECT_EQ(log, std::vector<std::string>{"TELAPRI"});
  EXPECT_EQ(m.climb.prize_final, kUntouched);
  EXPECT_EQ(m.climb.status_mark, QuestionOutcome::none);
}

// The ending says the player leaves with nothing only when no skip can still play on.
TEST_F(Round, TheTimeOutSaysWhetherASkipStillPlaysOn) {
  struct Case {
    std::vector<int16_t Climb::*> spent;
    bool helps_off;
    const char* caption;
  };
  const Case cases[] = {
      {{&Climb::used_pulo1, &Climb::used_pulo2}, false, "A SKIP LEFT STILL PLAYS ON"},
      {{&Climb::used_pulo1, &Climb::used_pulo2, &Climb::used_pulo3}, false, "YOU LEAVE WITH NOTHING"},
      {{}, true, "YOU LEAVE WITH NOTHING"},
  };
  for (const Case& c : cases) {
    open({}, [&](Module1& m) {
      for (const auto used : c.spent) m.climb.*used = kTrue;
    });
    if (c.helps_off)
      for (const char* skip : {"PULO1", "PULO2", "PULO3"}) ctl(skip).enabled = false;
    at(51000);
    EXPECT_EQ(ctl("ENDING").caption, c.caption) << c.spent.size();
  }
}

// The digits are bold throughout and turn red for the last ten seconds: 11 left is the last
// white count (at 39 s), 10 the first red one, and they stay red through the 0.
TEST_F(Round, TheClockTurnsRedForTheLastTenSeconds) {
  open();
  EXPECT_TRUE(ctl("FXLabel1").font.bold);
  const Color designed = ctl("FXLabel1").fore;
  ASSERT_NE(designed, colors::kRed);
  at(39000);
  EXPECT_EQ(ctl("FXLabel1").caption, "11");
  EXPECT_EQ(ctl("FXLabel1").fore, designed);
  at(40000);
  EXPECT_EQ(ctl("FXLabel1").caption, "10");
  EXPECT_EQ(ctl("FXLabel1").fore, colors::kRed);
  at(51000);
  EXPECT_EQ(ctl("FXLabel1").caption, "0");
  EXPECT_EQ(ctl("FXLabel1").fore, colors::kRed);
}

// A click in the last moment before the time runs out (the answers lock at 51 s) is settled
// before the lock: the step it started runs first, and nothing is judged once the time is up.
TEST_F(Round, ClicksJustBeforeTheTimeRunsOutAreSettledFirst) {
  struct Case {
    const char* before;      // clicks well ahead of the last moment
    const char* last;        // the click in the last moment
    QuestionOutcome status;  // how the question ends
    const char* next;        // the screen after it
    bool times_up;           // whether the time ran out
  };
  const Case cases[] = {
      {"pick2", "yes", QuestionOutcome::right, "VALENDO", false},
      {"pick1", "yes", QuestionOutcome::wrong, "QTGANHOU", false},
      {"stop wait", "yes", QuestionOutcome::stopped, "QTGANHOU", false},
      {"pick1", "no", QuestionOutcome::none, "TELAPRI", true},
      {"", "stop", QuestionOutcome::none, "TELAPRI", true},
  };
  for (const Case& c : cases) {
    for (const int64_t ahead : {100, 60, 1}) {
      SCOPED_TRACE(std::string(c.before) + " / " + c.last + " " + std::to_string(ahead) + " ms ahead");
      Driver& d = open();
      at(40000);
      play_row(d, c.before);
      at(51000 - ahead);
      play_row(d, c.last);
      at(51000);
      EXPECT_EQ(played_at("CLIQUE", "\\audios\\tempo.wav") >= 0, c.times_up);
      if (d.active_name() == "TJOGO") {
        EXPECT_EQ(ctl("VERDICT").visible && ctl("VERDICT").caption == "TIME'S UP", c.times_up);
      }
      if (c.times_up) {
        // Nothing left to answer: no pick, and no question over buttons that cannot be pressed.
        EXPECT_FALSE(d.m().answer_chosen);
        EXPECT_FALSE(ctl("YES_NO_QUESTION").visible);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(ctl("escolha", i).visible && ctl("escolha", i).enabled) << i;
      }
      EXPECT_TRUE(d.advance_until_screen(c.next, 20000));
      EXPECT_EQ(d.m().climb.status_mark, c.status);
      EXPECT_EQ(d.m().climb.prize_final, c.status == QuestionOutcome::wrong     ? kWrong
                                         : c.status == QuestionOutcome::stopped ? kStop
                                                                                : kUntouched);
    }
  }
}

TEST_F(Round, TimesUpOnAPictureQuestionShowsTheRightPicture) {
  open(picture_question());
  at(40000);
  driver->click("Image3");  // picked, never confirmed: it shows as it was once the time is up
  at(51000);
  EXPECT_EQ(ctl("Image3").picture, "\\FIGURAS\\BTCLOCK3  .JPG");
  EXPECT_EQ(ctl("VERDICT").caption, "TIME'S UP");
  EXPECT_EQ(ctl("FXLabel1").caption, "0");
  EXPECT_EQ(ctl("Image2").picture, "\\FIGURAS\\diceV.JPG");
  EXPECT_EQ(ctl("Image1").picture, "\\FIGURAS\\BTFLAG1.JPG");
  at(56000);
  EXPECT_EQ(driver->active_name(), "TELAPRI");
  EXPECT_EQ(driver->m().climb.prize_final, kUntouched);
}

TEST_F(Round, YesStopsTheAnswerClockForGood) {
  open();
  at(12000);
  driver->click("resposta", 0);
  at(12300);
  driver->click("escolha", 0);
  at(12400);
  EXPECT_EQ(ctl("FXLabel1").caption, "38");
  at(19999);
  EXPECT_EQ(ctl("FXLabel1").caption, "38");
  EXPECT_EQ(driver->m().seconds_left, 38);
  EXPECT_FALSE(answer_timer().enabled);
  EXPECT_EQ(played_at("CLIQUE", "\\audios\\tempo.wav"), -1);
}

TEST_F(Round, SecondsMissedWhileTheLoopIsHeldAreCountedLate) {
  open();
  at(20500);
  EXPECT_EQ(ctl("FXLabel1").caption, "30");
  driver->clock().advance(3000);  // the loop is held for 3 s
  driver->advance(0);
  EXPECT_EQ(ctl("FXLabel1").caption, "27");
  EXPECT_EQ(driver->m().seconds_left, 27);
  at(51000);
  EXPECT_EQ(played_at("CLIQUE", "\\audios\\tempo.wav"), 51000);
  at(55999);
  EXPECT_EQ(driver->active_name(), "TJOGO");
  at(56000);
  EXPECT_EQ(driver->active_name(), "TELAPRI");

  // Held across the time-up and past the end: the first tick afterwards abandons the game.
  open();
  at(49500);
  driver->clock().advance(8000);
  driver->advance(0);
  EXPECT_EQ(driver->active_name(), "TELAPRI");
  EXPECT_EQ(driver->m().seconds_left, 0);
}

}  // namespace
}  // namespace ql

// The prize announcement and the winnings screen, on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver.h"
#include "fixtures.h"
#include "screens/qtganhou.h"
#include "screens/valendo_layout.h"
#include "shell/store_notice.h"

namespace ql {
namespace {

// Stands for the question screen: it only shows that it came.
class Arrived final : public Screen {
 public:
  Arrived(Context& ctx, ScreenName name) : Screen(ctx, name) {}
};

class PrizeScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(20));
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
    for (const char* f : {"audios/rodada1.wav", "audios/1000.wav", "sons/VALOR.wav", "audios/TEMA_2.wav", "img/p0.jpg",
                          "img/p2500.jpg", "img/P1000000.jpg", "videos/encerra.avi"})
      qltest::touch(dir.path(), f);
    driver = std::make_unique<Driver>(DriverOptions{.game_dir = dir.path(), .first_screen = "TELAPRI"});
    driver->frame().register_screen(screen::TJOGO,
                                    [](Context& c) { return std::make_unique<Arrived>(c, screen::TJOGO); });
    driver->start();
    driver->backend().clear_calls();  // the menu's theme
  }

  // Media calls of one kind, as "target name" texts.
  std::vector<std::string> calls(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& c : driver->backend().calls())
      if (c.kind == kind) out.push_back(c.target.empty() ? c.name : c.target + " " + c.name);
    return out;
  }

  // Shows VALENDO for the given level about to be drawn; returns ms until TJOGO came.
  int64_t announce(int16_t level_before, QuestionOutcome status, const std::string& silent) {
    Module1& m = driver->m();
    m.climb.level = level_before;
    m.climb.status_mark = status;
    m.settings.silent = silent;
    driver->backend().clear_calls();
    driver->show("VALENDO");
    const int64_t start = driver->clock().monotonic_ms();
    EXPECT_TRUE(driver->advance_until_screen("TJOGO", 30'000));
    return driver->clock().monotonic_ms() - start;
  }

  qltest::TempDir dir;
  std::unique_ptr<Driver> driver;
};

TEST_F(PrizeScreens, AnnouncementOfTheFirstLevel) {
  Module1& m = driver->m();
  m.climb.level = 0;
  m.settings.silent = "N";
  driver->show("VALENDO");
  Screen& v = driver->screen("VALENDO");
  const Control& marker = v.ctl("fundo_valores");
  driver->advance(2990);
  EXPECT_FALSE(marker.visible);
  EXPECT_EQ(m.climb.level, 0);
  driver->advance(20);
  EXPECT_EQ(m.climb.level, 1);
  EXPECT_TRUE(marker.visible);
  EXPECT_EQ(marker.rect.x, 96);
  EXPECT_EQ(marker.rect.y, 428);
  EXPECT_EQ(m.climb.prize_right, 1000);
  EXPECT_EQ(m.question_number.substr(0, 1), "N");
  EXPECT_FALSE(m.question_text.empty());
  EXPECT_EQ(calls("sound"), std::vector<std::string>{"\\sons\\VALOR.wav"});
  EXPECT_EQ(calls("play"), std::vector<std::string>{"VALOR \\audios\\rodada1.wav"});
  driver->advance(9970);
  EXPECT_EQ(driver->active_name(), "VALENDO");
  driver->advance(20);
  EXPECT_EQ(driver->active_name(), "TJOGO");
  EXPECT_FALSE(driver->frame().is_loaded("VALENDO"));
}

TEST_F(PrizeScreens, VisitLengths) {
  struct Case {
    int16_t level_before;
    QuestionOutcome status;
    const char* silent;
    int64_t seconds;
    const char* voice;  // nullptr: none
  };
  const Case cases[] = {
      {0, QuestionOutcome::none, "N", 13, "\\audios\\rodada1.wav"},
      {0, QuestionOutcome::skipped, "N", 11, "\\audios\\1000.wav"},
      {5, QuestionOutcome::right, "N", 15, "\\audios\\rodada2.wav"},
      {5, QuestionOutcome::skipped, "N", 11, "\\audios\\10000.wav"},
      {0, QuestionOutcome::none, "S", 13, nullptr},
      {5, QuestionOutcome::right, "S", 15, nullptr},
      {10, QuestionOutcome::right, "S", 13, nullptr},
      {15, QuestionOutcome::right, "S", 13, nullptr},
  };
  for (const auto& c : cases) {
    const int64_t ms = announce(c.level_before, c.status, c.silent);
    EXPECT_GE(ms, c.seconds * 1000) << "level " << c.level_before + 1 << " " << static_cast<int>(c.status) << " "
                                    << c.silent;
    EXPECT_LT(ms, c.seconds * 1000 + 20) << "level " << c.level_before + 1;
    const auto played = calls("play");
    if (c.voice) {
      EXPECT_EQ(played, std::vector<std::string>{std::string("VALOR ") + c.voice});
    } else {
      EXPECT_TRUE(played.empty());
      EXPECT_TRUE(calls("sound").empty());
    }
    driver->frame().unload("TJOGO");
    driver->frame().apply_pending();
  }
}

TEST_F(PrizeScreens, TheStakeIsWrittenWithTheAnnouncement) {
  struct Case {
    int16_t level_before;
    const char* stake;
  };
  const Case cases[] = {
      {0, "FOR 1,000"}, {5, "FOR 10,000"}, {10, "FOR 100,000"}, {14, "FOR 500,000"}, {15, "FOR THE MILLION"}};
  for (const auto& c : cases) {
    Module1& m = driver->m();
    m.climb.level = c.level_before;
    m.climb.status_mark = QuestionOutcome::right;
    m.settings.silent = "S";  // readable with the sounds off
    driver->show("VALENDO");
    const Control& stake = driver->screen("VALENDO").ctl("STAKE");
    driver->advance(2990);
    EXPECT_FALSE(stake.visible) << c.stake;
    driver->advance(20);
    EXPECT_TRUE(stake.visible) << c.stake;
    EXPECT_EQ(stake.caption, c.stake);
    ASSERT_TRUE(driver->advance_until_screen("TJOGO", 30'000));
    driver->frame().unload("TJOGO");
    driver->frame().apply_pending();
  }
}

TEST_F(PrizeScreens, LogoFlickersOnceASecondAndGoesOnNextVisit) {
  driver->m().settings.silent = "S";
  auto shown = [&] {
    Screen& v = driver->screen("VALENDO");
    std::string s;
    for (const char* n : {"Image1", "Image2", "Image3", "Image4"}) {
      const Control& c = v.ctl(n);
      if (c.visible) {
        s += n;
        EXPECT_EQ(c.rect.x, 23);
        EXPECT_EQ(c.rect.y, 12);
      }
    }
    return s;
  };
  driver->show("VALENDO");
  EXPECT_EQ(shown(), "Image4");  // a logo from the start, never an empty box
  std::vector<std::string> frames;
  for (int i = 0; i < 5; ++i) {
    driver->advance(1000);
    frames.push_back(shown());
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"Image1", "Image2", "Image3", "Image4", "Image1"}));
  ASSERT_TRUE(driver->advance_until_screen("TJOGO", 20'000));
  driver->frame().unload("TJOGO");
  driver->show("VALENDO");
  EXPECT_FALSE(shown().empty());
  const int16_t last = driver->m().climb.level;  // one question drawn per visit
  driver->advance(1000);
  EXPECT_FALSE(shown().empty());
  EXPECT_EQ(last, 1);
}

struct WinCase {
  double amount;
  const char* name;
  const char* stored_name;
  const char* picture;
  bool theme;
  int64_t seconds;
  bool video;
};

TEST_F(PrizeScreens, Winnings) {
  const WinCase cases[] = {
      {0, "ANNA", "ANNA", "\\img\\p0.jpg", false, 5, false},
      {2500, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO", "\\img\\p2500.jpg", true, 8, false},
      {2500, "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "\\img\\p2500.jpg", true, 8, false},
      {1000000, "O'Neil; DROP", "O'Neil; DROP", "\\img\\P1000000.jpg", true, 19, true},
  };
  for (const auto& c : cases) {
    for (const char* silent : {"N", "S"}) {
      Module1& m = driver->m();
      m.climb.prize_final = c.amount;
      m.typed_name = c.name;
      m.settings.silent = silent;
      driver->backend().clear_calls();
      driver->show("QTGANHOU");
      const int64_t start = driver->clock().monotonic_ms();
      EXPECT_EQ(m.typed_name, c.stored_name);
      EXPECT_EQ(calls("picture"), std::vector<std::string>{std::string("fundo ") + c.picture});
      EXPECT_EQ(calls("play").size(), c.theme ? 1u : 0u) << c.amount << " silent " << silent;
      ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 30'000));
      const int64_t ms = driver->clock().monotonic_ms() - start;
      EXPECT_GE(ms, c.seconds * 1000) << c.amount;
      EXPECT_LT(ms, c.seconds * 1000 + 20) << c.amount;
      const auto opened = calls("video open");
      EXPECT_EQ(opened.size(), c.video ? 1u : 0u);
      if (c.video) {
        EXPECT_EQ(opened[0], "\\videos\\encerra.avi");
        EXPECT_EQ(calls("video play").size(), 1u);
        EXPECT_FALSE(driver->backend().video_open_now());
      }
    }
  }
  // Every game stored a row, zero amounts included, names as typed.
  auto rs = Store::open(dir.path() / "PARAM.OCX")->open_query("SELECT * FROM PLACAR  ORDER BY PONTOS");
  std::vector<std::pair<std::string, double>> rows;
  for (; !rs->eof(); rs->move_next()) rows.emplace_back(rs->get_text("NOME"), rs->get_double("PONTOS"));
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows.front(), (std::pair<std::string, double>{"ANNA", 0}));
  EXPECT_EQ(rows.back(), (std::pair<std::string, double>{"O'Neil; DROP", 1000000}));
}

// The screen says how the game ended, and cheers only for the top prize and a stop with money;
// the prize picture is the amount's whatever the ending.
TEST_F(PrizeScreens, TheEndingIsWrittenAndOnlyAWinCheers) {
  struct Case {
    QuestionOutcome status;
    double amount;
    const char* caption;
    bool confetti;
  };
  const Case cases[] = {
      {QuestionOutcome::none, 1000000, "THE TOP PRIZE: 1,000,000", true},
      {QuestionOutcome::stopped, 2500, "YOU TAKE HOME 2,500", true},
      {QuestionOutcome::stopped, 0, "YOU TAKE HOME NOTHING", false},
      {QuestionOutcome::wrong, 2500, "WRONG ANSWER - YOU LEAVE WITH 2,500", false},
      {QuestionOutcome::wrong, 0, "WRONG ANSWER - YOU LEAVE WITH NOTHING", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Module1& m = driver->m();
    m.climb.status_mark = c.status;
    m.climb.prize_final = c.amount;
    driver->backend().clear_calls();
    driver->show("QTGANHOU");
    Screen& s = *driver->active();
    EXPECT_EQ(s.ctl("fundo").picture, prize_picture(c.amount));
    EXPECT_TRUE(s.ctl("LEGENDA").visible);
    EXPECT_EQ(s.ctl("LEGENDA").caption, c.caption);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(s.ctl("CONFETE", i).visible, c.confetti) << i;
    // The theme plays as it always did: for every amount but 0.
    EXPECT_EQ(calls("play").size(), c.amount != 0 ? 1u : 0u);
    if (c.amount == 1000000) {
      // The closing video takes the whole screen: the words and the confetti go with the picture.
      driver->advance(9000);
      EXPECT_TRUE(s.ctl("animacao").visible);
      EXPECT_FALSE(s.ctl("LEGENDA").visible);
      EXPECT_FALSE(s.ctl("CONFETE", 0).visible);
    }
    ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 30'000));
  }
}

// At the quick pace a click anywhere or Enter brings the question at once, drawn and announced
// first when it comes before the 3 s; at the show's pace they do nothing.
TEST_F(PrizeScreens, AtTheQuickPaceAClickOrEnterGoesStraightToTheQuestion) {
  struct Case {
    bool quick;
    int64_t after_ms;
    bool enter;  // else a click on the logo's place
    int64_t question_at_ms;
  };
  const Case cases[] = {
      {false, 1000, false, 13000}, {false, 5000, true, 13000},  // the show's pace: 3 s + 10 s
      {true, 1000, false, 1000},   {true, 5000, true, 5000},   {true, 5000, false, 5000},
  };
  for (const auto& c : cases) {
    Module1& m = driver->m();
    m.settings.quick_pace = c.quick;
    m.climb.level = 0;
    m.climb.status_mark = QuestionOutcome::none;
    m.settings.silent = "N";
    m.question_text.clear();
    driver->show("VALENDO");
    // The star shows the hand pointer where a click goes on: at the quick pace only.
    namespace L = layout::valendo;
    EXPECT_EQ(driver->frame().hand_at(L::kStarX, L::kStarY), c.quick);
    const int64_t start = driver->clock().monotonic_ms();
    driver->advance(c.after_ms);
    if (c.enter) {
      driver->press_key(KeyCode::Enter);
    } else {
      driver->click_at(100, 60);
    }
    ASSERT_TRUE(driver->advance_until_screen("TJOGO", 30'000));
    EXPECT_EQ(driver->clock().monotonic_ms() - start, c.question_at_ms) << c.quick << " " << c.after_ms;
    EXPECT_EQ(m.climb.level, 1);
    EXPECT_FALSE(m.question_text.empty());
    EXPECT_EQ(m.climb.prize_right, 1000);
    driver->frame().unload("TJOGO");
    driver->frame().apply_pending();
  }
}

// The winnings screen's waits at the quick pace: half of 8, 5, and 9 + 10 s, whole seconds
// rounded up.
TEST_F(PrizeScreens, TheQuickPaceHalvesTheWinningsWaits) {
  const std::pair<double, int64_t> cases[] = {{2500, 4}, {0, 3}, {1000000, 5 + 5}};
  for (const auto& [amount, seconds] : cases) {
    Module1& m = driver->m();
    m.settings.quick_pace = true;
    m.climb.prize_final = amount;
    m.typed_name = "ANNA";
    driver->show("QTGANHOU");
    const int64_t start = driver->clock().monotonic_ms();
    ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 30'000));
    const int64_t ms = driver->clock().monotonic_ms() - start;
    EXPECT_GE(ms, seconds * 1000) << amount;
    EXPECT_LT(ms, seconds * 1000 + 20) << amount;
  }
}

TEST_F(PrizeScreens, UnwritableScoreboardIsReportedAndTheGameGoesOn) {
  driver->m().param_db.reset();
  driver->m().climb.prize_final = 1000;
  testing::internal::CaptureStderr();
  driver->show("QTGANHOU");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be stored"), std::string::npos);
  EXPECT_FALSE(driver->m().store_notice.empty());  // told on screen, too
  EXPECT_TRUE(driver->advance_until_screen("TELAPRI", 10'000));
  driver->app().present();
  EXPECT_FALSE(driver->m().store_notice.empty());  // on the menu too
  ASSERT_TRUE(driver->click("JOGAR"));
  ASSERT_TRUE(driver->advance_until_screen("NOMES", 2000));
  driver->app().present();
  EXPECT_TRUE(driver->m().store_notice.empty());  // until the menu is left
}

// A full disk mid-game: the mark of the drawn question cannot be written. The question is still
// asked, from memory; the player is told once on screen, and the next draw does not pick it again.
TEST_F(PrizeScreens, MarkThatCannotBeWrittenKeepsTheQuestionAndTellsThePlayerOnce) {
  Module1& m = driver->m();
  m.question_db->exec(
      "CREATE TEMP TRIGGER no_marks BEFORE UPDATE ON QUESTOES BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
  testing::internal::CaptureStderr();
  announce(0, QuestionOutcome::none, "N");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be marked as asked"), std::string::npos);
  EXPECT_EQ(m.climb.level, 1);
  const std::string first = m.question_number;
  EXPECT_FALSE(m.question_text.empty());
  const auto notice = store_notice_control(m, driver->frame().active()->notice_place());
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->caption, m.store_notice);
  EXPECT_NE(notice->caption.find("cannot be written"), std::string::npos);

  m.store_notice.clear();  // as the menu does
  testing::internal::CaptureStderr();
  announce(1, QuestionOutcome::right, "N");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(m.climb.level, 2);
  EXPECT_NE(m.question_number, first);
  EXPECT_TRUE(m.store_notice.empty());  // once a run

  auto rs = Store::open(dir.path() / "VESKAR.OCX")->open_table("QUESTOES");
  for (; !rs->eof(); rs->move_next()) EXPECT_EQ(rs->get_text("JA_FOI"), "N");
}

// A bank changed behind the game's back so that no question of the level's class is left: the
// game ends with what was won, through the winnings screen, which stores it.
TEST_F(PrizeScreens, DrawThatFailsMidGameEndsWithWhatWasWon) {
  Module1& m = driver->m();
  m.typed_name = "CLARA";
  m.climb.prize_right = 5000;
  Store::open(dir.path() / "VESKAR.OCX")->exec("DELETE FROM QUESTOES WHERE TRIM(TIPO) = 'B'");
  m.climb.level = 5;  // five questions right: the sixth is of class B
  m.climb.status_mark = QuestionOutcome::right;
  testing::internal::CaptureStderr();
  driver->show("VALENDO");
  EXPECT_TRUE(driver->advance_until_screen("QTGANHOU", 10'000));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no question could be drawn"), std::string::npos);
  EXPECT_EQ(m.climb.prize_final, 5000);
  EXPECT_TRUE(driver->advance_until_screen("TELAPRI", 30'000));
  auto rs = Store::open(dir.path() / "PARAM.OCX")->open_table("PLACAR");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->get_text("NOME"), "CLARA");
  EXPECT_EQ(rs->get_double("PONTOS"), 5000);
}

TEST(PrizePicture, Names) {
  EXPECT_EQ(prize_picture(0), "\\img\\p0.jpg");
  EXPECT_EQ(prize_picture(2500), "\\img\\p2500.jpg");
  EXPECT_EQ(prize_picture(500000), "\\img\\p500000.jpg");
  EXPECT_EQ(prize_picture(1000000), "\\img\\P1000000.jpg");
}

}  // namespace
}  // namespace ql

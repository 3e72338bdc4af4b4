// The scoreboard: the ten best rows revealed one per beat, lower rows deleted, zero rows kept but
// never shown, the clear with its confirmation, and a table that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver.h"
#include "fixtures.h"
#include "screens/placar.h"
#include "screens/placar_layout.h"

namespace ql {
namespace {

namespace L = layout::placar;

using Rows = std::vector<std::pair<std::string, double>>;

class Board : public ::testing::Test {
 protected:
  // Shows the scoreboard over a table holding `rows`, and `text_amounts` rows whose amount is a
  // text that is no number.
  void open(const Rows& rows, const std::vector<std::pair<std::string, std::string>>& text_amounts = {}) {
    qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(3));
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
    {
      auto store = Store::open(dir.path() / "PARAM.OCX");
      auto rs = store->open_table("PLACAR");
      for (const auto& [name, points] : rows) {
        rs->add_new();
        rs->set("NOME", name);
        rs->set("PONTOS", points);
        rs->update();
      }
      for (const auto& [name, text] : text_amounts) {
        rs->add_new();
        rs->set("NOME", name);
        rs->set("PONTOS", text);
        rs->update();
      }
    }
    driver = std::make_unique<Driver>(DriverOptions{.game_dir = dir.path(), .first_screen = "PLACAR"});
    driver->start();
  }

  Screen& board() { return driver->screen("PLACAR"); }
  int clicks() {
    const auto& all = driver->backend().calls();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const MediaCall& c) {
      return c.kind == "sound" && c.name == "\\sons\\clique2.wav";
    }));
  }
  // The rows on show, top to bottom: "name=amount", "" for a blank row.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (int row = 1; row <= L::kRows; ++row) {
      const Control& name = board().ctl(L::name_label(row));
      const Control& amount = board().ctl(L::amount_label(row));
      out.push_back(name.visible ? name.caption + "=" + amount.caption : "");
    }
    return out;
  }
  Rows table() {
    auto rs = Store::open(dir.path() / "PARAM.OCX")->open_table("PLACAR");
    Rows rows;
    for (; !rs->eof(); rs->move_next()) rows.emplace_back(rs->get_text("NOME"), rs->get_double("PONTOS"));
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  void reveal_all() { driver->advance(20 * PLACAR::kRevealPaceMs + 50); }

  qltest::TempDir dir;
  std::unique_ptr<Driver> driver;
};

TEST_F(Board, AnEmptyTableGivesTenClicksAndNoRow) {
  open({});
  reveal_all();
  EXPECT_EQ(clicks(), 10);
  EXPECT_EQ(shown(), std::vector<std::string>(10, ""));
  EXPECT_EQ(driver->m().step_delay, 0);
  EXPECT_EQ(driver->m().step_name, "");
  EXPECT_FALSE(driver->app().next_wake().has_value());
}

TEST_F(Board, TheTenBestAreRevealedOneByOneAndTheRestDeleted) {
  Rows rows;
  for (int k = 1; k <= 12; ++k) rows.emplace_back("P" + std::to_string(k), k * 1000.0);
  rows.back().second = 1000000;
  rows[2].second = 2500;
  open(rows);
  Rows kept(rows.begin() + 2, rows.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(table(), kept);                      // the two lowest are gone at once
  driver->advance(9 * PLACAR::kBarPaceMs + 10);  // the first beat comes at once
  EXPECT_EQ(clicks(), 10);
  EXPECT_EQ(shown()[0], "");
  driver->advance(PLACAR::kBarPaceMs);  // the first row within a second, as the screen opens
  EXPECT_EQ(shown()[0], "P12=1,000,000");
  EXPECT_EQ(shown()[1], "");
  reveal_all();
  EXPECT_EQ(clicks(), 20);
  EXPECT_EQ(shown(), (std::vector<std::string>{"P12=1,000,000", "P11=11,000", "P10=10,000", "P9=9,000", "P8=8,000",
                                               "P7=7,000", "P6=6,000", "P5=5,000", "P4=4,000", "P3=2,500"}));
}

TEST_F(Board, ARowWhoseAmountIsNoNumberIsLeftOutAndTheRestStillTrimmed) {
  Rows rows;
  for (int k = 1; k <= 11; ++k) rows.emplace_back("P" + std::to_string(k), k * 1000.0);
  testing::internal::CaptureStderr();
  open(rows, {{"BAD", "lots"}});
  const std::string errors = testing::internal::GetCapturedStderr();
  reveal_all();
  EXPECT_EQ(shown(), (std::vector<std::string>{"P11=11,000", "P10=10,000", "P9=9,000", "P8=8,000", "P7=7,000",
                                               "P6=6,000", "P5=5,000", "P4=4,000", "P3=3,000", "P2=2,000"}));
  // The lowest number row is trimmed; the unreadable row stays, as it came.
  std::vector<std::string> names;
  auto store = Store::open(dir.path() / "PARAM.OCX");
  for (auto rs = store->open_table("PLACAR"); !rs->eof(); rs->move_next()) names.push_back(rs->get_text("NOME"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"BAD", "P10", "P11", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
  EXPECT_NE(errors.find("not a number"), std::string::npos) << errors;
}

TEST_F(Board, AZeroRowIsKeptButNeverShown) {
  open({{"ANA", 3000}, {"NIL", 0}, {"BEA", 1000}});
  reveal_all();
  EXPECT_EQ(shown(), (std::vector<std::string>{"ANA=3,000", "BEA=1,000", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(clicks(), 12);
  EXPECT_EQ(table().size(), 3u);
}

TEST_F(Board, EqualAmountsAtTheTenthPlaceKeepOneOfThem) {
  Rows rows;
  for (int k = 1; k <= 9; ++k) rows.emplace_back("TOP" + std::to_string(k), 10000.0 + k);
  rows.emplace_back("TIEA", 500);
  rows.emplace_back("TIEB", 500);
  open(rows);
  reveal_all();
  const Rows left = table();
  ASSERT_EQ(left.size(), 10u);
  const auto ties = std::count_if(left.begin(), left.end(), [](const auto& r) { return r.second == 500; });
  EXPECT_EQ(ties, 1);
  const std::string tenth = shown()[9];
  EXPECT_TRUE(tenth == "TIEA=500" || tenth == "TIEB=500") << tenth;
}

TEST_F(Board, ClearingAfterTheQuestionRestartsTheReveal) {
  open({{"ANA", 3000}, {"BEA", 1000}});
  driver->advance(12 * PLACAR::kRevealPaceMs);  // during the reveal
  ASSERT_EQ(shown()[0], "ANA=3,000");
  ASSERT_TRUE(driver->click("Image1"));
  EXPECT_TRUE(board().ctl("Picture1").visible);
  ASSERT_TRUE(driver->click("Image3"));  // no
  EXPECT_FALSE(board().ctl("Picture1").visible);
  EXPECT_EQ(table().size(), 2u);
  ASSERT_TRUE(driver->click("Image1"));
  const int before = clicks();
  ASSERT_TRUE(driver->click("Image2"));  // yes
  EXPECT_FALSE(board().ctl("Picture1").visible);
  EXPECT_TRUE(table().empty());
  EXPECT_EQ(driver->m().board_name[1], "");
  reveal_all();
  EXPECT_EQ(clicks() - before, 1 + 10);  // the yes, then the ten clicks of the reveal
  EXPECT_EQ(board().ctl(L::name_label(1)).caption, "");
}

TEST_F(Board, AClearReplacesAPendingStart) {
  open({{"ANA", 3000}});
  reveal_all();
  ASSERT_TRUE(driver->click("ENTRAR"));
  EXPECT_EQ(board().ctl("FXImage2").picture, "\\img\\BT_JOGAR_A.jpg");
  ASSERT_TRUE(driver->click("Image1"));
  ASSERT_TRUE(driver->click("Image2"));
  driver->advance(5000);
  EXPECT_EQ(driver->active_name(), "PLACAR");  // the player must click ENTRAR again
  ASSERT_TRUE(driver->click("ENTRAR"));
  EXPECT_TRUE(driver->advance_until_screen("VALENDO", 1000));
}

TEST_F(Board, EnterDuringTheRevealStartsTheGameWithTheRestHidden) {
  open({{"ANA", 3000}, {"BEA", 1000}});
  driver->advance(10 * PLACAR::kBarPaceMs + 10);
  ASSERT_EQ(shown()[0], "ANA=3,000");
  ASSERT_TRUE(driver->click("ENTRAR"));
  driver->advance(2 * PLACAR::kRevealPaceMs);
  EXPECT_EQ(shown()[1], "");
  EXPECT_TRUE(driver->advance_until_screen("VALENDO", 1000));
}

// Esc goes back to the name entry, during the reveal or after it; with the clear question open
// it answers no and keeps the board; once the start is pressed the game goes on.
TEST_F(Board, EscGoesBackToTheNameEntry) {
  // Each case on fresh stores.
  const auto reopen = [&] {
    driver.reset();
    std::filesystem::remove(dir.path() / "VESKAR.OCX");
    std::filesystem::remove(dir.path() / "PARAM.OCX");
    open({{"ANA", 3000}});
  };
  for (const int64_t at : {int64_t{3} * PLACAR::kRevealPaceMs, int64_t{5000}}) {
    reopen();
    driver->advance(at);
    driver->press_key(KeyCode::Escape);
    EXPECT_TRUE(driver->advance_until_screen("NOMES", 1)) << at;
    EXPECT_FALSE(driver->frame().is_loaded("PLACAR")) << at;
  }

  reopen();
  reveal_all();
  ASSERT_TRUE(driver->click("Image1"));
  driver->press_key(KeyCode::Escape);
  EXPECT_FALSE(board().ctl("Picture1").visible);
  EXPECT_EQ(driver->active_name(), "PLACAR");
  EXPECT_EQ(table().size(), 1u);
  driver->press_key(KeyCode::Escape);
  EXPECT_TRUE(driver->advance_until_screen("NOMES", 1));

  reopen();
  reveal_all();
  ASSERT_TRUE(driver->click("ENTRAR"));
  driver->press_key(KeyCode::Escape);
  EXPECT_TRUE(driver->advance_until_screen("VALENDO", 2000));
}

TEST_F(Board, AScoreboardThatCannotBeReadLetsTheGameGoOn) {
  open({});
  driver.reset();
  driver = std::make_unique<Driver>(DriverOptions{.game_dir = dir.path(), .first_screen = "TELAPRI"});
  driver->start();
  // The table goes while the game runs (start-up would make a missing one again).
  Store::open(dir.path() / "PARAM.OCX")->exec("DROP TABLE PLACAR");
  testing::internal::CaptureStderr();
  driver->show("PLACAR");
  reveal_all();
  ASSERT_TRUE(driver->click("Image1"));
  ASSERT_TRUE(driver->click("Image2"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the scoreboard could not be read"), std::string::npos) << err;
  EXPECT_NE(err.find("the scoreboard could not be cleared"), std::string::npos) << err;
  reveal_all();
  ASSERT_TRUE(driver->click("ENTRAR"));
  EXPECT_TRUE(driver->advance_until_screen("VALENDO", 1000));
  EXPECT_TRUE(Store::open(dir.path() / "PARAM.OCX")->has_table("PARAMETROS"));
}

}  // namespace
}  // namespace ql

// The player's statistics: what a game adds, whole games through the real screens, the cap on
// recent games, a store without the tables and a damaged table that must not stop a game.
#include <gtest/gtest.h>

#include "bank/param_store.h"
#include "bank/scoreboard.h"
#include "bank/stats.h"
#include "driver.h"
#include "fixtures.h"
#include "screens/estat_layout.h"

namespace ql {
namespace {

using Counts = std::array<int, 4>;

TEST(Tally, RungsAndAnswersFollowTheLevelAndTheEnding) {
  struct Case {
    int16_t level;
    QuestionOutcome status;
    double prize_final;
    Ending ending;
    int rung;
    Counts right, asked;
  };
  const Case cases[] = {
      {1, QuestionOutcome::wrong, 0, Ending::wrong, 0, {0, 0, 0, 0}, {1, 0, 0, 0}},
      {3, QuestionOutcome::stopped, 2000, Ending::stop, 2, {2, 0, 0, 0}, {2, 0, 0, 0}},
      {7, QuestionOutcome::none, 0, Ending::time, 6, {5, 1, 0, 0}, {5, 2, 0, 0}},
      {12, QuestionOutcome::wrong, 25000, Ending::wrong, 11, {5, 5, 1, 0}, {5, 5, 2, 0}},
      {16, QuestionOutcome::stopped, 500000, Ending::stop, 15, {5, 5, 5, 0}, {5, 5, 5, 0}},
      {16, QuestionOutcome::none, 1000000, Ending::top, 16, {5, 5, 5, 1}, {5, 5, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", outcome " + std::to_string(static_cast<int>(c.status)));
    Module1 m;
    m.climb.level = c.level;
    m.climb.status_mark = c.status;
    m.climb.prize_final = c.prize_final;
    m.climb.prize_right = c.level == 16 ? 1000000 : 1;
    m.climb.used_cartas = kTrue;
    if (c.ending != Ending::time) {
      EXPECT_EQ(ending_of(m), c.ending);
    }
    const GameTally t = tally_game(m, c.ending, "2026-01-02 10:00");
    EXPECT_EQ(t.game.rung, c.rung) << c.level;
    EXPECT_EQ(t.right, c.right) << c.level;
    EXPECT_EQ(t.asked, c.asked) << c.level;
    EXPECT_EQ(t.game.prize, c.ending == Ending::time ? 0 : c.prize_final);
    EXPECT_EQ(t.helps, (std::array<int, 6>{0, 0, 0, 0, 0, 1}));  // the cards
  }
}

class StatsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
    store = Store::open(dir.path() / "PARAM.OCX");
    make_current(*store, param_layout());
  }
  GameTally game(int rung, double prize, Ending ending = Ending::stop) {
    GameTally t;
    t.game = {"2026-01-02 10:" + std::to_string(10 + rung), rung, prize, ending};
    return t;
  }
  qltest::TempDir dir;
  std::unique_ptr<Store> store;
};

// Players' files hold these words: each ending is stored as every release stored it, and a
// word no release wrote reads as a stop.
TEST_F(StatsStore, EndingsAreStoredInTheWordsPlayersFilesHold) {
  const std::pair<Ending, const char*> words[] = {
      {Ending::top, "top"}, {Ending::stop, "stop"}, {Ending::wrong, "wrong"}, {Ending::time, "time"}};
  for (const auto& [ending, word] : words) add_to_stats(*store, "ANA", game(1, 1000, ending));
  store->statement("INSERT INTO STATS_GAMES (NOME, PLAYED, RUNG, PRIZE, ENDING) VALUES ('ANA', '', 1, 0, 'gone')")
      .run();
  SqlStatement stored(store->handle(), "SELECT ENDING FROM STATS_GAMES WHERE NOME = 'ANA' ORDER BY rowid");
  for (const auto& [ending, word] : words) {
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.column_text(0), word);
  }
  const auto ana = read_stats(*store, "ANA");
  ASSERT_TRUE(ana);
  ASSERT_EQ(ana->recent.size(), std::size(words) + 1);
  for (std::size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(ana->recent[i].ending, words[i].first) << i;
  EXPECT_EQ(ana->recent.back().ending, Ending::stop);
}

TEST_F(StatsStore, KeepsTheLastTwentyGamesOfEachPlayer) {
  for (int n = 1; n <= 25; ++n) add_to_stats(*store, "ANA", game(n % 17, n * 100.0));
  add_to_stats(*store, "BIA", game(3, 3000, Ending::wrong));
  const auto ana = read_stats(*store, "ANA");
  ASSERT_TRUE(ana);
  EXPECT_EQ(ana->games, 25);
  EXPECT_EQ(ana->best_prize, 2500);
  EXPECT_EQ(ana->top_rung, 16);
  ASSERT_EQ(ana->recent.size(), static_cast<std::size_t>(kRecentGames));
  // Oldest first: games 6 to 25 are kept.
  EXPECT_EQ(ana->recent.front().prize, 600);
  EXPECT_EQ(ana->recent.back().prize, 2500);
  EXPECT_EQ(ana->recent.back().rung, 25 % 17);
  // The older games are gone from the file, not only from what is read.
  SqlStatement kept(store->handle(), "SELECT count(*), min(PRIZE) FROM STATS_GAMES WHERE NOME = 'ANA'");
  ASSERT_TRUE(kept.step());
  EXPECT_EQ(kept.column_int(0), kRecentGames);
  EXPECT_EQ(kept.column_int(1), 600);
  const auto bia = read_stats(*store, "BIA");
  ASSERT_TRUE(bia);
  ASSERT_EQ(bia->recent.size(), 1u);
  EXPECT_EQ(bia->recent[0].ending, Ending::wrong);
  EXPECT_FALSE(read_stats(*store, "CAIO"));
  EXPECT_EQ(best_player(*store), "BIA");
}

// A recent game whose figures are not numbers, or numbers no game makes (a file mended by hand
// or brought from elsewhere), is left out and reported once; the player's other figures and
// games still read.
TEST_F(StatsStore, ARecentGameThatIsNoNumberIsLeftOut) {
  for (int n = 1; n <= 3; ++n) add_to_stats(*store, "ANA", game(n, n * 1000.0));
  store->exec("UPDATE STATS_GAMES SET RUNG = 'three', PRIZE = 'lots' WHERE RUNG = 2");
  store->exec("INSERT INTO STATS_GAMES VALUES ('ANA', '2026-01-03 09:00', 'x', 'y', 'stop')");
  store->exec("INSERT INTO STATS_GAMES VALUES ('ANA', '2026-01-03 09:01', 1e308, 1000, 'stop')");
  store->exec("INSERT INTO STATS_GAMES VALUES ('ANA', '2026-01-03 09:02', 3, -1e308, 'stop')");
  testing::internal::CaptureStderr();
  const auto ana = read_stats(*store, "ANA");
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ana);
  EXPECT_EQ(ana->games, 3);
  ASSERT_EQ(ana->recent.size(), 2u);
  EXPECT_EQ(ana->recent[0].prize, 1000);
  EXPECT_EQ(ana->recent[1].prize, 3000);
  EXPECT_NE(said.find("left out"), std::string::npos);
  EXPECT_EQ(said.find("left out"), said.rfind("left out"));  // once
}

// The player's figures themselves out of range: their row is unreadable (the screen says the
// statistics cannot be read), never a figure made up from an overflow.
TEST_F(StatsStore, FiguresNoGameMakesAreUnreadable) {
  add_to_stats(*store, "ANA", game(3, 3000));
  for (const char* figure :
       {"GAMES = 1e308", "BEST_PRIZE = 1e308", "TOP_RUNG = -5", "RIGHT_A = 9e18", "BEST_PRIZE = -1"}) {
    store->exec("SAVEPOINT damage");
    store->exec(std::string("UPDATE STATS SET ") + figure);
    EXPECT_THROW(read_stats(*store, "ANA"), StoreError) << figure;
    store->exec("ROLLBACK TO damage");
    store->exec("RELEASE damage");
  }
  EXPECT_EQ(read_stats(*store, "ANA")->games, 1);
}

// A whole game played through the real screens from the menu.
class StatsGames : public ::testing::Test {
 protected:
  void SetUp() override {
    qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(6));
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
  }
  void start() {
    driver = std::make_unique<Driver>(DriverOptions{.game_dir = dir.path(), .first_screen = "TELAPRI"});
    driver->start();
  }
  // From the menu to the first question.
  void new_game(const std::string& name) {
    ASSERT_TRUE(driver->click("JOGAR"));
    ASSERT_TRUE(driver->advance_until_screen("NOMES", 2000));
    for (char letter : name) driver->press_letter(letter);
    ASSERT_TRUE(driver->click("ENTRAR"));
    ASSERT_TRUE(driver->advance_until_screen("PLACAR", 3000));
    ASSERT_TRUE(driver->click("ENTRAR"));
    next_question();
  }
  void next_question() { ASSERT_TRUE(driver->advance_until_screen("TJOGO", 30'000)); }
  void answer(bool right) {
    int k = std::stoi(driver->m().correct_answer);
    if (!right) k = k % 4 + 1;
    ASSERT_TRUE(driver->click("resposta", k - 1));
    ASSERT_TRUE(driver->click("escolha", 0));
  }
  void answer_right() {
    answer(true);
    ASSERT_TRUE(driver->advance_until_screen("VALENDO", 10'000));
    next_question();
  }
  void back_to_menu() { ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 80'000)); }

  // Right, right, wrong; a skip, right, stop; a time-out on the first question.
  void three_games() {
    new_game("ANA");
    answer_right();
    answer_right();
    answer(false);
    back_to_menu();

    new_game("ANA");
    ASSERT_TRUE(driver->click("PULO1"));
    ASSERT_TRUE(driver->advance_until_screen("VALENDO", 5000));
    next_question();
    answer_right();
    ASSERT_TRUE(driver->click("escolha", 2));
    driver->advance(1500);
    ASSERT_TRUE(driver->click("escolha", 0));
    back_to_menu();

    new_game("ANA");
    back_to_menu();
  }

  qltest::BoardRows scoreboard() { return qltest::read_placar(dir.path() / "PARAM.OCX"); }

  qltest::TempDir dir;
  std::unique_ptr<Driver> driver;
};

TEST_F(StatsGames, ThreeGamesAddUpAndTheTablesAreMadeAtStartUp) {
  {
    auto store = Store::open(dir.path() / "PARAM.OCX");
    auto rs = store->open_table("PLACAR");
    rs->add_new();
    rs->set("NOME", std::string("OLD"));
    rs->set("PONTOS", 5000.0);
    rs->update();
    EXPECT_FALSE(store->has_table("STATS"));
  }
  start();
  three_games();
  driver.reset();

  auto store = Store::open(dir.path() / "PARAM.OCX");
  const auto ana = read_stats(*store, "ANA");
  ASSERT_TRUE(ana);
  EXPECT_EQ(ana->games, 3);
  EXPECT_EQ(ana->best_prize, 1000);
  EXPECT_EQ(ana->top_rung, 2);
  EXPECT_EQ(ana->right, (Counts{3, 0, 0, 0}));
  EXPECT_EQ(ana->asked, (Counts{5, 0, 0, 0}));
  EXPECT_EQ(ana->helps, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
  ASSERT_EQ(ana->recent.size(), 3u);
  const std::pair<int, Ending> seen[] = {{ana->recent[0].rung, ana->recent[0].ending},
                                         {ana->recent[1].rung, ana->recent[1].ending},
                                         {ana->recent[2].rung, ana->recent[2].ending}};
  EXPECT_EQ(seen[0], std::make_pair(2, Ending::wrong));
  EXPECT_EQ(seen[1], std::make_pair(1, Ending::stop));
  EXPECT_EQ(seen[2], std::make_pair(0, Ending::time));
  EXPECT_EQ(ana->recent[1].prize, 1000);
  EXPECT_EQ(ana->recent[2].played.size(), std::string("2026-01-02 10:00").size());
  // The scoreboard kept its row and got one for each game that reached the winnings.
  EXPECT_EQ(scoreboard(), (std::vector<std::pair<std::string, double>>{{"OLD", 5000}, {"ANA", 1000}, {"ANA", 1000}}));
}

TEST_F(StatsGames, ADamagedTableStopsNoGame) {
  start();
  driver->m().param_db->exec(
      "CREATE TEMP TRIGGER damaged BEFORE INSERT ON STATS_GAMES BEGIN SELECT RAISE(ABORT, 'damaged'); END");
  testing::internal::CaptureStderr();
  new_game("ANA");
  answer(false);
  back_to_menu();
  new_game("ANA");
  back_to_menu();
  const std::string err = testing::internal::GetCapturedStderr();
  // Once for the wrong answer, once for the time-out.
  const std::string message = "the statistics of ANA could not be kept";
  const auto first = err.find(message);
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_NE(err.find(message, first + 1), std::string::npos) << err;
  EXPECT_TRUE(driver->m().store_notice.empty());
  driver.reset();
  // The scoreboard row is kept, and no figure half-written.
  EXPECT_EQ(scoreboard(), (std::vector<std::pair<std::string, double>>{{"ANA", 0}}));
  auto store = Store::open(dir.path() / "PARAM.OCX");
  SqlStatement games(store->handle(), "SELECT count(*) FROM STATS_GAMES");
  ASSERT_TRUE(games.step());
  EXPECT_EQ(games.column_int(0), 0);
}

// Each help used alone in a game (lost on time) moves its own statistics column and no other.
TEST_F(StatsGames, EachHelpCountsInItsOwnColumn) {
  const std::pair<const char*, const char*> helps[] = {
      {"PULO1", "HELP_SKIP1"},    {"PULO2", "HELP_SKIP2"},      {"PULO3", "HELP_SKIP3"},
      {"COLEGAS", "HELP_GUESTS"}, {"APLACAS", "HELP_PLACARDS"}, {"CARTAS", "HELP_CARDS"},
  };
  start();
  std::string name = "HA";
  for (const auto& [control, column] : helps) {
    SCOPED_TRACE(control);
    ++name[1];
    new_game(name);
    ASSERT_TRUE(driver->click(control));
    back_to_menu();
    for (const auto& [other, other_column] : helps) {
      SqlStatement count(driver->m().param_db->handle(),
                         std::string("SELECT ") + other_column + " FROM STATS WHERE NOME = ?1");
      count.bind(1, name);
      ASSERT_TRUE(count.step());
      EXPECT_EQ(count.column_int(0), std::string(other_column) == column ? 1 : 0) << other_column;
    }
  }
}

// The statistics screen from the menu's S key: the last name typed, else the best player.
TEST_F(StatsGames, TheScreenShowsTheFiguresOfTheThreeGames) {
  namespace L = layout::estat;
  start();
  three_games();
  driver->press_letter('S');
  ASSERT_TRUE(driver->advance_until_screen("ESTAT", 1000));
  Screen& screen = driver->screen("ESTAT");
  EXPECT_EQ(screen.ctl("JOGADOR").caption, "ANA");
  std::vector<std::string> lines;
  for (int i = 0; i < kStatsLines; ++i) {
    EXPECT_TRUE(screen.ctl("VALOR", i).visible);
    lines.push_back(screen.ctl("ITEM", i).caption + ": " + screen.ctl("VALOR", i).caption);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Games played: 3", "Best prize: 1,000", "Highest rung: 2 of 16",
                                             "Class A answers: 3 of 5 right (60%)", "Class B answers: 0 of 0 right (-)",
                                             "Class C answers: 0 of 0 right (-)", "Class D answers: 0 of 0 right (-)",
                                             "Used skip 1: 1", "Used skip 2: 0", "Used skip 3: 0", "Used guests: 0",
                                             "Used placards: 0", "Used cards: 0"}));
  // A bar per game, oldest first: its height the rung, its colour the ending.
  const std::pair<int, Ending> games[] = {{2, Ending::wrong}, {1, Ending::stop}, {0, Ending::time}};
  for (int k = 0; k < 3; ++k) {
    const Control& bar = screen.ctl("BARRA", k);
    EXPECT_TRUE(bar.visible) << k;
    EXPECT_EQ(bar.rect.h, L::bar(k, games[k].first).h) << k;
    EXPECT_EQ(bar.rect.y + bar.rect.h, L::kPlot.y + L::kPlot.h) << k;
    EXPECT_EQ(bar.back, ending_row(games[k].second).colour) << k;
  }
  EXPECT_GT(screen.ctl("BARRA", 0).rect.h, screen.ctl("BARRA", 1).rect.h);
  EXPECT_FALSE(screen.ctl("BARRA", 3).visible);
  EXPECT_TRUE(screen.ctl("TAXA", 0).visible);
  EXPECT_EQ(screen.ctl("TAXA", 0).rect.w, L::kTrackWidth * 3 / 5);
  EXPECT_EQ(screen.ctl("TAXA_TEXTO", 0).caption, "3/5  60%");
  EXPECT_FALSE(screen.ctl("TAXA", 1).visible);
  driver->press_key(KeyCode::Escape);
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 1000));

  // A new run, no name typed yet: the best player.
  driver.reset();
  {
    auto store = Store::open(dir.path() / "PARAM.OCX");
    GameTally better;
    better.game = {"2026-01-02 10:00", 5, 5000, Ending::stop};
    add_to_stats(*store, "BIA", better);
  }
  start();
  ASSERT_TRUE(driver->click("ESTAT"));
  ASSERT_TRUE(driver->advance_until_screen("ESTAT", 1000));
  Screen& stats = driver->screen("ESTAT");
  EXPECT_EQ(stats.ctl("JOGADOR").caption, "BIA  (1 of 2)");
  EXPECT_EQ(stats.ctl("VALOR", 0).caption, "1");
  // Every stored player, best first, in turn: the arrows and Left and Right go round.
  ASSERT_TRUE(driver->click("PROXIMO"));
  EXPECT_EQ(stats.ctl("JOGADOR").caption, "ANA  (2 of 2)");
  EXPECT_EQ(stats.ctl("VALOR", 0).caption, "3");
  EXPECT_TRUE(stats.ctl("BARRA", 2).visible);
  driver->press_key(KeyCode::Right);
  EXPECT_EQ(stats.ctl("JOGADOR").caption, "BIA  (1 of 2)");
  EXPECT_FALSE(stats.ctl("BARRA", 2).visible);  // BIA's one game: ANA's bars are gone
  driver->press_key(KeyCode::Left);
  EXPECT_EQ(stats.ctl("JOGADOR").caption, "ANA  (2 of 2)");
  ASSERT_TRUE(driver->click("VOLTAR"));
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 1000));
}

TEST_F(StatsGames, WithNoFiguresTheScreenSaysWhy) {
  start();
  driver->show("ESTAT");
  driver->advance(100);
  Screen& screen = driver->screen("ESTAT");
  EXPECT_EQ(screen.ctl("JOGADOR").caption, "No game played yet");
  EXPECT_FALSE(screen.ctl("VALOR", 0).visible);
  EXPECT_FALSE(screen.ctl("BARRA", 0).visible);

  driver->m().param_db->exec("DROP TABLE STATS");
  driver->m().param_db->exec("CREATE TABLE STATS (WHO TEXT)");
  driver->show("ESTAT");
  driver->advance(100);
  EXPECT_EQ(driver->screen("ESTAT").ctl("JOGADOR").caption, "The statistics cannot be read");
}

}  // namespace
}  // namespace ql

// A party of players taking turns, through the real screens on the virtual clock: the turn
// order as climbs end, each player's helps, ties, ending early, and what is stored.
#include <gtest/gtest.h>

#include <algorithm>

#include "bank/party_games.h"
#include "bank/source.h"
#include "bank/stats.h"
#include "driver.h"
#include "fixtures.h"
#include "game/tjogo_layout.h"
#include "platform/store.h"
#include "screens/festa.h"
#include "shell/party.h"

namespace ql {
namespace {

using Rows = std::vector<std::pair<std::string, double>>;

TEST(PartyNamesTest, TwoToFourNamesOfTheirOwn) {
  struct Case {
    const char* list;
    std::vector<std::string> names;  // none: refused
  };
  const Case cases[] = {
      {"ANA,BIA", {"ANA", "BIA"}},
      {" ANA , BIA ,CAIO,DORA", {"ANA", "BIA", "CAIO", "DORA"}},
      {"ANA", {}},
      {"ANA,BIA,CAIO,DORA,EVA", {}},
      {"ANA,,BIA", {}},
      {"ANA,ana", {}},
      {"ANA,ABCDEFGHIJKLMNOP", {}},  // 16 letters: the scoreboard would cut it
      {"ANA,ABCDEFGHIJKLMNO", {"ANA", "ABCDEFGHIJKLMNO"}},
  };
  for (const Case& c : cases) {
    const PartyNames got = party_names(c.list);
    EXPECT_EQ(got.error.empty(), !c.names.empty()) << c.list << ": " << got.error;
    if (!c.names.empty()) {
      EXPECT_EQ(got.names, c.names) << c.list;
    }
  }
}

TEST(PartyTurns, TurnsSkipEndedClimbsAndPlacesShareTies) {
  std::vector<PartyPlayer> players;
  for (const char* n : {"ANA", "BIA", "CAIO", "DORA"}) players.push_back(PartyPlayer{.name = n});
  std::size_t turn = 0;
  std::string order;
  const auto play = [&](int turns) {
    for (int i = 0; i < turns; ++i) {
      order += players[turn].name.substr(0, 1);
      const auto next = next_turn(players, turn);
      if (!next) return false;
      turn = *next;
    }
    return true;
  };
  ASSERT_TRUE(play(4));
  players[1].ending = Ending::wrong;
  ASSERT_TRUE(play(3));
  players[0].ending = Ending::stop;
  players[3].ending = Ending::time;
  EXPECT_EQ(next_turn(players, 0), 2u);
  EXPECT_EQ(next_turn(players, 2), 2u);  // CAIO alone plays on
  players[2].ending = Ending::top;
  EXPECT_FALSE(next_turn(players, 2));
  EXPECT_EQ(order, "ABCDACD");

  for (auto [a, b, c, d, places] : {std::tuple{1000., 0., 1000., 500., std::vector{1, 4, 1, 3}},
                                    std::tuple{0., 0., 0., 0., std::vector{1, 1, 1, 1}},
                                    std::tuple{5000., 4000., 3000., 3000., std::vector{1, 2, 3, 3}}}) {
    players[0].climb.prize_final = a;
    players[1].climb.prize_final = b;
    players[2].climb.prize_final = c;
    players[3].climb.prize_final = d;
    EXPECT_EQ(party_places(players), places);
  }
}

// The party's own lifecycle: names gathered with the first pad of no one pressed while each is
// typed, then started, turns passed, and ended; whether a pad may press is only asked.
TEST(PartyLifecycle, GatheringStartingPassingAndEnding) {
  Party party;
  party.gather();
  EXPECT_TRUE(party.gathering());
  EXPECT_FALSE(party.on());
  party.pad_pressed(7);
  party.pad_pressed(8);  // the first pad pressed is the one taken
  EXPECT_EQ(party.add_player(" ANA ", kEnglish), "");
  party.pad_pressed(7);  // ANA's already
  EXPECT_EQ(party.add_player("ana", kEnglish), "two players cannot both be called ana");
  EXPECT_EQ(party.add_player("BIA", kEnglish), "");
  party.start();
  ASSERT_TRUE(party.on());
  ASSERT_EQ(party.players().size(), 2u);
  EXPECT_EQ(party.players()[0].name, "ANA");
  EXPECT_EQ(party.players()[0].pad, 7);
  EXPECT_EQ(party.players()[1].pad, -1);
  EXPECT_TRUE(pad_may_press(party, 7));
  ASSERT_TRUE(party.pass_turn());
  EXPECT_EQ(party.current().name, "BIA");
  EXPECT_FALSE(pad_may_press(party, 7));  // not ANA's turn
  EXPECT_TRUE(pad_may_press(party, 8));   // a pad of no one
  party.end_climb(Climb{.level = 3}, Ending::wrong, 2, 500);
  EXPECT_EQ(party.current().ending, Ending::wrong);
  EXPECT_EQ(party.current().climb.prize_final, 500);
  EXPECT_EQ(party.current().turns, 1);
  party.end();
  EXPECT_FALSE(party.on());
  EXPECT_TRUE(party.players().empty());
}

class Party3 : public ::testing::Test {
 protected:
  void SetUp() override {
    auto questions = qltest::sample_questions(6);
    qltest::write_bank(dir.path() / "VESKAR.OCX", questions);
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
    driver = std::make_unique<Driver>(
        DriverOptions{.game_dir = dir.path(), .first_screen = "VEZ", .trace = false, .party = {"ANA", "BIA", "CAIO"}});
    driver->start();
  }

  Module1& m() { return driver->m(); }

  // On the banner of `who`: Enter, and Enter again on the announcement, brings the question.
  void to_question(const std::string& who) {
    ASSERT_EQ(driver->active_name(), "VEZ");
    ASSERT_EQ(m().player_name, who);
    turns += who.substr(0, 1);
    driver->press_key(KeyCode::Enter);
    ASSERT_TRUE(driver->advance_until_screen("VALENDO", 2000));
    driver->press_key(KeyCode::Enter);
    ASSERT_TRUE(driver->advance_until_screen("TJOGO", 2000));
    EXPECT_EQ(driver->screen("TJOGO").ctl("participante").caption, who);
    const Control& frame = driver->screen("TJOGO").ctl("MOLDURA");
    EXPECT_TRUE(frame.visible);
    EXPECT_EQ(frame.back, m().party.colour());
  }

  // The turn after a question comes: the next banner, or the table.
  void next(const char* screen = "VEZ") { ASSERT_TRUE(driver->advance_until_screen(screen, 30'000)); }

  void answer(const std::string& who, bool right) {
    to_question(who);
    int k = std::stoi(m().correct_answer);
    if (!right) k = k % 4 + 1;
    const bool picture = stored_as_picture_question(m().answer_text[1]);
    ASSERT_TRUE(picture ? driver->click("Image" + std::to_string(k)) : driver->click("resposta", k - 1));
    ASSERT_TRUE(driver->click("escolha", 0));
  }

  void stop(const std::string& who) {
    to_question(who);
    ASSERT_TRUE(driver->click("escolha", 2));
    driver->advance(3000);
    ASSERT_TRUE(driver->click("escolha", 0));
    // The winnings screen says whose game it was.
    ASSERT_TRUE(driver->advance_until_screen("QTGANHOU", 10'000));
    EXPECT_EQ(driver->screen("QTGANHOU").ctl("LEGENDA").caption.rfind(who + ": ", 0), 0u)
        << driver->screen("QTGANHOU").ctl("LEGENDA").caption;
  }

  std::optional<PlayerStats> stats(const std::string& name) { return read_stats(*m().param_db, name); }
  Rows scoreboard() {
    Rows rows = qltest::read_placar(dir.path() / "PARAM.OCX");
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  qltest::TempDir dir;
  std::unique_ptr<Driver> driver;
  std::string turns;
};

TEST_F(Party3, ClimbsEndAtDifferentRungsAndTheTableSharesTheWin) {
  answer("ANA", true);
  next();
  answer("BIA", false);  // out on the first question with nothing
  next();
  answer("CAIO", true);
  next();
  stop("ANA");  // stops before question 2 with 1,000
  next();
  answer("CAIO", true);
  next();
  answer("CAIO", false);  // wrong on question 3: keeps 1,000
  next("FESTA");
  EXPECT_EQ(turns, "ABCACC");

  Screen& table = driver->screen("FESTA");
  EXPECT_EQ(table.ctl("VENCEDOR").caption, "ANA AND CAIO SHARE THE WIN WITH 1,000");
  const std::vector<std::vector<std::string>> rows{{"1", "ANA", "1", "1,000", "a stop"},
                                                   {"1", "CAIO", "2", "1,000", "a wrong answer"},
                                                   {"3", "BIA", "0", "0", "a wrong answer"}};
  for (int r = 0; r < 3; ++r) {
    int c = 0;
    for (const char* column : {"LUGAR", "NOME", "DEGRAU", "PREMIO", "FIM"})
      EXPECT_EQ(table.ctl(column, r).caption, rows[r][c++]) << column << " " << r;
  }
  EXPECT_EQ(table.ctl("NOME", 1).fore, kPlayerColours[2]);
  EXPECT_FALSE(table.ctl("NOME", 3).visible);

  EXPECT_EQ(scoreboard(), (Rows{{"ANA", 1000}, {"BIA", 0}, {"CAIO", 1000}}));
  for (auto [name, rung, ending] : {std::tuple{"ANA", 1, Ending::stop}, std::tuple{"BIA", 0, Ending::wrong},
                                    std::tuple{"CAIO", 2, Ending::wrong}}) {
    const auto s = stats(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->games, 1) << name;
    ASSERT_EQ(s->recent.size(), 1u) << name;
    EXPECT_EQ(s->recent[0].rung, rung) << name;
    EXPECT_EQ(s->recent[0].ending, ending) << name;
  }

  driver->press_key(KeyCode::Enter);
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 2000));
  EXPECT_FALSE(m().party.on());
}

TEST_F(Party3, EachPlayerKeepsTheirOwnHelps) {
  const auto zone = [](HelpId id) { return std::string(tjogo_layout::kHelps[static_cast<std::size_t>(id)].control); };
  to_question("ANA");
  turns.clear();
  ASSERT_TRUE(driver->click(zone(HelpId::skip1)));  // a skip ends the turn; the level comes again
  next();
  EXPECT_EQ(m().climb.used_pulo1, kFalse);  // BIA's own
  answer("BIA", true);
  next();
  answer("CAIO", true);
  next();
  EXPECT_EQ(m().climb.used_pulo1, kTrue);  // ANA's again
  to_question("ANA");
  EXPECT_EQ(m().climb.level, 1);  // the skipped question's level
  EXPECT_FALSE(driver->click(zone(HelpId::skip1)) && m().climb.status_mark == QuestionOutcome::skipped);
  ASSERT_TRUE(driver->click(zone(HelpId::skip2)));
  next();
  const auto used = [&](std::size_t player) {
    std::string flags;
    for (const HelpRecord& h : kHelpRecords) flags += m().party.players()[player].climb.*h.used == kFalse ? '-' : 'U';
    return flags;
  };
  EXPECT_EQ(used(0), "UU----");
  EXPECT_EQ(used(1), "------");
}

TEST_F(Party3, EndingThePartyStoresTheClimbsBegunAsStops) {
  answer("ANA", true);
  next();
  answer("BIA", false);
  next();
  // CAIO's banner: Esc asks, N plays on, Esc and Y end the party.
  driver->press_key(KeyCode::Escape);
  const Screen& banner = driver->screen("VEZ");
  EXPECT_TRUE(banner.ctl("PERGUNTA").visible);
  driver->advance(10'000);  // the banner waits while it asks
  EXPECT_EQ(driver->active_name(), "VEZ");
  driver->press_letter('N');
  EXPECT_FALSE(banner.ctl("PERGUNTA").visible);
  answer("CAIO", true);
  next();
  answer("ANA", true);
  next();
  driver->press_key(KeyCode::Escape);
  driver->press_letter('Y');
  // The table first, so that everyone sees who won; then the menu.
  ASSERT_TRUE(driver->advance_until_screen("FESTA", 2000));
  const Screen& table = driver->screen("FESTA");
  EXPECT_EQ(table.ctl("NOME", 0).caption, "ANA");
  EXPECT_EQ(table.ctl("PREMIO", 0).caption, "2,000");
  EXPECT_EQ(table.ctl("FIM", 0).caption, "a stop");
  EXPECT_EQ(table.ctl("NOME", 2).caption, "BIA");
  EXPECT_EQ(table.ctl("FIM", 2).caption, "a wrong answer");
  EXPECT_EQ(table.ctl("VENCEDOR").caption, "ANA WINS WITH 2,000");
  driver->press_key(KeyCode::Enter);
  ASSERT_TRUE(driver->advance_until_screen("TELAPRI", 2000));
  EXPECT_FALSE(m().party.on());
  // ANA climbed two rungs, CAIO one; BIA's wrong answer was stored when it came.
  EXPECT_EQ(scoreboard(), (Rows{{"ANA", 2000}, {"BIA", 0}, {"CAIO", 1000}}));
  const auto ana = stats("ANA");
  ASSERT_TRUE(ana);
  EXPECT_EQ(ana->recent.back().rung, 2);
  EXPECT_EQ(ana->recent.back().ending, Ending::stop);
  EXPECT_EQ(ana->right[0], 2);
}

// Ended before anyone played: the table says no one takes home a prize, not that three share
// the win with 0, and nothing is stored.
TEST_F(Party3, EndingThePartyBeforeAnyonePlayedStoresNothing) {
  driver->press_key(KeyCode::Escape);
  driver->press_letter('Y');
  ASSERT_TRUE(driver->advance_until_screen("FESTA", 2000));
  const Screen& table = driver->screen("FESTA");
  EXPECT_EQ(table.ctl("VENCEDOR").caption, "NO ONE TAKES HOME A PRIZE");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table.ctl("PREMIO", i).caption, "0") << i;
  EXPECT_TRUE(scoreboard().empty());
  EXPECT_FALSE(stats("ANA"));
}

TEST_F(Party3, TimeRunningOutEndsOnlyThatClimb) {
  to_question("ANA");
  ASSERT_TRUE(driver->advance_until_screen("VEZ", 70'000));
  EXPECT_EQ(m().player_name, "BIA");
  EXPECT_EQ(m().party.players()[0].ending, Ending::time);
  EXPECT_TRUE(scoreboard().empty());
  ASSERT_TRUE(stats("ANA"));
  EXPECT_EQ(stats("ANA")->recent[0].ending, Ending::time);
  answer("BIA", true);
  next();
  answer("CAIO", true);
  next();
  EXPECT_EQ(m().player_name, "BIA");  // ANA is skipped
}

// From the menu: the party's entry takes the names one by one, refuses a name taken, and starts
// with Enter on an empty field; the pad that pressed while a name was made belongs to its player,
// and presses for no one else's turn, while the keyboard plays for everyone.
// A party started at once never passes the menu: its first questions still come from the
// first class of the bank played, the game's own or a pack, never from the start-up guess of
// where each class lies.
TEST(PartyStart, FirstQuestionsComeFromTheBanksFirstClass) {
  for (const bool pack : {false, true}) {
    qltest::TempDir dir;
    const auto bank_dir = pack ? dir.path() / "packs" / "festa" : dir.path();
    if (pack) qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(3));
    std::filesystem::create_directories(bank_dir);
    qltest::write_bank(bank_dir / "VESKAR.OCX", qltest::sample_questions(pack ? 5 : 12));
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
    Driver d(DriverOptions{.game_dir = dir.path(),
                           .first_screen = "VEZ",
                           .pack = pack ? "festa" : "",
                           .party = {"ANA", "BIA", "CAIO", "DORA"}});
    d.start();
    for (int turn = 0; turn < 4; ++turn) {
      ASSERT_TRUE(d.advance_until_screen("VEZ", 30'000)) << pack << turn;
      d.press_key(KeyCode::Enter);
      ASSERT_TRUE(d.advance_until_screen("VALENDO", 2000));
      d.press_key(KeyCode::Enter);
      ASSERT_TRUE(d.advance_until_screen("TJOGO", 2000));
      EXPECT_TRUE(d.m().question_text.starts_with("Question A")) << d.m().question_text << (pack ? " (pack)" : "");
      ASSERT_TRUE(d.click("resposta", std::stoi(d.m().correct_answer) - 1));
      ASSERT_TRUE(d.click("escolha", 0));
    }
  }
}

TEST(PartyEntry, NamesFromTheMenuAndPadsOfTheirOwn) {
  qltest::TempDir dir;
  qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(6));
  qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
  Driver d(DriverOptions{.game_dir = dir.path(), .first_screen = "TELAPRI"});
  d.start();
  const auto pad = [&](int id, KeyCode key) { d.input(Input{.kind = InputKind::Key, .key = key, .pad = id}); };
  const auto type = [&](std::string_view name) {
    for (char c : name) d.press_letter(c);
    d.press_key(KeyCode::Enter);
  };
  d.press_letter('F');
  ASSERT_TRUE(d.advance_until_screen("NOMES", 2000));
  const Control& names = d.screen("NOMES").ctl("FESTA_NOMES");
  EXPECT_TRUE(names.visible);
  d.press_key(KeyCode::Enter);
  EXPECT_NE(names.caption.find("Two players at least."), std::string::npos) << names.caption;
  type("ANA");
  pad(7, KeyCode::Space);  // shows the focus on the letters
  pad(7, KeyCode::Space);  // presses A
  pad(7, KeyCode::Right);
  pad(7, KeyCode::Space);  // and B
  pad(8, KeyCode::Right);  // a second pad while BIA's name is made belongs to no one
  EXPECT_EQ(d.m().typed_name, "AB");
  d.press_backspace();
  type("NA");
  EXPECT_NE(names.caption.find("\nTwo players cannot both be called ANA"), std::string::npos) << names.caption;
  EXPECT_EQ(d.active_name(), "NOMES");
  d.press_backspace();
  d.press_backspace();
  d.press_backspace();
  type("BIA");
  EXPECT_NE(names.caption.find("1. ANA\n2. BIA"), std::string::npos) << names.caption;
  d.press_key(KeyCode::Enter);
  ASSERT_TRUE(d.advance_until_screen("VEZ", 2000));
  Module1& m = d.m();
  ASSERT_TRUE(m.party.on());
  EXPECT_EQ(m.party.players()[0].pad, -1);
  EXPECT_EQ(m.party.players()[1].pad, 7);
  EXPECT_EQ(m.player_name, "ANA");

  // ANA's banner: BIA's pad cannot start it, another pad and the keyboard can.
  pad(7, KeyCode::Enter);
  d.advance(100);
  EXPECT_EQ(d.active_name(), "VEZ");
  pad(8, KeyCode::Enter);
  ASSERT_TRUE(d.advance_until_screen("VALENDO", 2000));
  d.press_key(KeyCode::Enter);
  ASSERT_TRUE(d.advance_until_screen("TJOGO", 2000));
  d.press_letter('S');  // ANA stops with nothing
  d.advance(3000);
  d.press_letter('Y');
  ASSERT_TRUE(d.advance_until_screen("VEZ", 30'000));
  EXPECT_EQ(m.player_name, "BIA");
  pad(7, KeyCode::Enter);  // BIA's own pad
  ASSERT_TRUE(d.advance_until_screen("VALENDO", 2000));
}

}  // namespace
}  // namespace ql

// The question bank on real store files: class ranges, drawing, skips, used-up classes, the
// spread of the drawing, marks changed behind the game's back, the reset and the start-up check.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bank/bank_file.h"
#include "bank/drawing.h"
#include "platform/random.h"
#include "platform/store.h"
#include "shell/module1.h"

namespace ql {
namespace {

struct Row {
  int64_t numero;
  std::string tipo;
  std::string ja_foi = "N";
};

// Rows numbered from `first`, `count` of them, of one class.
std::vector<Row> run_of(int64_t first, int count, const std::string& tipo) {
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) rows.push_back({first + i, tipo});
  return rows;
}

std::vector<Row> operator+(std::vector<Row> a, const std::vector<Row>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("ql_bank_test_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    m_.app_path = dir_.string();
    // The start-up default ranges.
    m_.type_first = {1, 31, 61, 91};
    m_.type_last = {30, 60, 90, 152};
  }
  void TearDown() override {
    m_.rs_questoes.reset();
    m_.rs_param_perguntas.reset();
    m_.question_db.reset();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path bank_file() const { return dir_ / "VESKAR.OCX"; }

  // Writes the bank and opens it into m_ as the game does at start-up.
  void make_bank(const std::vector<Row>& rows, std::vector<int> param_rows = {5}) {
    {
      std::filesystem::remove(bank_file());
      auto bank = Store::create(bank_file());
      create_bank_tables(*bank);
      bank->exec("DELETE FROM PARAM_PERGUNTAS");
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(bank->handle(),
                         "INSERT INTO QUESTOES VALUES (?1, ?2, ?3, 'Question ' || ?1, 'one ' || ?1, "
                         "'two ' || ?1, 'three ' || ?1, 'four ' || ?1, CAST(1 + ?1 % 4 AS TEXT))",
                         -1, &s, nullptr);
      bank->transaction([&] {
        for (const auto& r : rows) {
          sqlite3_bind_int64(s, 1, r.numero);
          sqlite3_bind_text(s, 2, r.tipo.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(s, 3, r.ja_foi.c_str(), -1, SQLITE_TRANSIENT);
          ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
          sqlite3_reset(s);
        }
        for (int v : param_rows) bank->exec("INSERT INTO PARAM_PERGUNTAS VALUES (" + std::to_string(v) + ")");
      });
      sqlite3_finalize(s);
    }
    m_.question_db = Store::open(bank_file());
    m_.rs_questoes = m_.question_db->open_table("QUESTOES");
  }

  // JA_FOI of every row, read straight from the file.
  std::map<int64_t, std::string> marks() const {
    auto bank = Store::open(bank_file());
    std::map<int64_t, std::string> out;
    auto rs = bank->open_table("QUESTOES");
    for (; !rs->eof(); rs->move_next()) out[value_int16(rs->get("NUMERO"))] = rs->get_text("JA_FOI");
    return out;
  }

  void mark(int64_t numero, const std::string& ja_foi) {
    m_.question_db->exec("UPDATE QUESTOES SET JA_FOI = '" + ja_foi + "' WHERE NUMERO = " + std::to_string(numero));
  }

  int64_t drawn_number() const { return std::stoll(m_.question_number.substr(1)); }

  std::filesystem::path dir_;
  Module1 m_;
  FreshQuestions fresh_;
};

TEST_F(BankTest, ScanFindsTheRangeOfEachClass) {
  make_bank(run_of(1, 30, "A") + run_of(31, 30, "B") + run_of(61, 30, "C") + run_of(91, 62, "D"));
  m_.type_first = {0, 0, 0, 0};
  m_.type_last = {0, 0, 0, 0};
  m_.rs_questoes->move_last();  // the scan starts from the first row wherever the cursor is
  scan_question_ranges(m_);
  EXPECT_EQ(m_.type_first, (std::array<int16_t, 4>{1, 31, 61, 91}));
  EXPECT_EQ(m_.type_last, (std::array<int16_t, 4>{30, 60, 90, 152}));
  EXPECT_TRUE(m_.rs_questoes->eof());
}

TEST_F(BankTest, ScanTakesTheTableOrderAndRefusesNumbersThatAreNotWhole) {
  // Class A's rows in the table's order run 9, 3, 5: its range is 9 to 5.
  make_bank(run_of(9, 1, "A") + run_of(3, 1, "A") + run_of(5, 1, "A") + run_of(20, 2, "B") + run_of(30, 1, "X"));
  scan_question_ranges(m_);
  EXPECT_EQ(m_.type_first[0], 9);
  EXPECT_EQ(m_.type_last[0], 5);
  const struct {
    const char* numero;  // what row 30 (class X) or row 20 (class B) gets
    int64_t row;
    bool refused;
  } cases[] = {
      {"'seven'", 30, false},  // outside every class: never read
      {"2.5", 30, false},
      {"'seven'", 20, true},
      {"2.5", 20, true},
  };
  for (const auto& c : cases) {
    make_bank(run_of(1, 1, "A") + run_of(20, 2, "B") + run_of(30, 1, "X"));
    m_.question_db->exec("UPDATE QUESTOES SET NUMERO = " + std::string(c.numero) +
                         " WHERE NUMERO = " + std::to_string(c.row));
    if (c.refused)
      EXPECT_THROW(scan_question_ranges(m_), BankError) << c.numero;
    else
      EXPECT_NO_THROW(scan_question_ranges(m_)) << c.numero;
  }
}

TEST_F(BankTest, KeptRangesFollowAChangeFromOutsideAndAnotherBank) {
  make_bank(run_of(1, 3, "A") + run_of(4, 3, "B") + run_of(7, 3, "C") + run_of(10, 3, "D"));
  QuestionRanges known;
  scan_question_ranges(m_, known);
  EXPECT_EQ(m_.type_first[3], 10);
  // Another program (here another connection) moves question 10 from class D to class C.
  Store::open(bank_file())->exec("UPDATE QUESTOES SET TIPO = 'C' WHERE NUMERO = 10");
  scan_question_ranges(m_, known);
  EXPECT_EQ(m_.type_last[2], 10);
  EXPECT_EQ(m_.type_first[3], 11);
  // Another bank opened in its place, as a pack switch does.
  make_bank(run_of(1, 2, "A") + run_of(3, 2, "B") + run_of(5, 2, "C") + run_of(7, 2, "D"));
  scan_question_ranges(m_, known);
  EXPECT_EQ(m_.type_first[3], 7);
  EXPECT_EQ(m_.type_last[3], 8);
}

TEST_F(BankTest, ScanTrimsClassLettersAndKeepsRangesOfMissingClasses) {
  make_bank(run_of(5, 3, "A") + run_of(8, 4, "B ") + run_of(12, 2, " B") + run_of(14, 3, "X") + run_of(17, 1, "b"));
  m_.type_first = {100, 200, 300, 400};
  m_.type_last = {110, 210, 310, 410};
  scan_question_ranges(m_);
  EXPECT_EQ(m_.type_first, (std::array<int16_t, 4>{5, 8, 300, 400}));
  EXPECT_EQ(m_.type_last, (std::array<int16_t, 4>{7, 13, 310, 410}));
}

TEST_F(BankTest, DrawingStaysInTheLevelsRangeAndSkipsAskedQuestions) {
  make_bank(run_of(1, 30, "A") + run_of(31, 30, "B") + run_of(61, 30, "C") + run_of(91, 62, "D"));
  std::set<int64_t> asked_before;
  for (int64_t n = 1; n <= 152; ++n) {
    if (n % 2 != 0) {
      mark(n, "S");
      asked_before.insert(n);
    }
  }
  mark(4, "s");  // only the exact "N" is fresh
  asked_before.insert(4);
  Random random(7);
  std::set<int64_t> drawn;
  for (int game = 0; game < 2; ++game) {
    m_.climb.level = 0;
    for (int level = 1; level <= 16; ++level) {
      draw_question(m_, fresh_, random);
      ASSERT_EQ(m_.climb.level, level);
      const std::size_t c = level <= 5 ? 0 : level <= 10 ? 1 : level <= 15 ? 2 : 3;
      const int64_t n = drawn_number();
      EXPECT_GE(n, m_.type_first[c]) << "level " << level;
      EXPECT_LE(n, m_.type_last[c]) << "level " << level;
      EXPECT_FALSE(asked_before.count(n)) << n << " was asked before";
      EXPECT_TRUE(drawn.insert(n).second) << n << " drawn twice";
      EXPECT_EQ(m_.question_text, "Question " + std::to_string(n));
      EXPECT_EQ(m_.answer_text[1], "one " + std::to_string(n));
      EXPECT_EQ(m_.answer_text[4], "four " + std::to_string(n));
      EXPECT_EQ(m_.correct_answer, std::to_string(1 + n % 4));
      EXPECT_EQ(marks().at(n), "S");
    }
  }
}

TEST_F(BankTest, NumbersWithoutARowAreNeverDrawn) {
  make_bank({{2, "A"}, {5, "A"}, {9, "A"}, {20, "B"}, {30, "C"}, {40, "D"}});
  m_.type_first[0] = 1;
  m_.type_last[0] = 10;
  Random random(3);
  std::set<int64_t> drawn;
  for (int i = 0; i < 3; ++i) {
    m_.climb.level = 0;
    draw_question(m_, fresh_, random);
    drawn.insert(drawn_number());
  }
  EXPECT_EQ(drawn, (std::set<int64_t>{2, 5, 9}));
}

TEST_F(BankTest, SkipDrawsTheSameLevelsClassAndKeepsTheSkippedQuestionAsked) {
  make_bank(run_of(1, 30, "A") + run_of(31, 30, "B") + run_of(61, 30, "C") + run_of(91, 62, "D"));
  Random random(11);
  m_.climb.level = 2;
  draw_question(m_, fresh_, random);
  const int64_t skipped = drawn_number();
  m_.climb.level -= 1;  // the skip
  draw_question(m_, fresh_, random);
  EXPECT_EQ(m_.climb.level, 3);
  EXPECT_NE(drawn_number(), skipped);
  EXPECT_LE(drawn_number(), 30);
  EXPECT_EQ(marks().at(skipped), "S");
}

TEST_F(BankTest, UsedUpClassIsResetWithoutTouchingOtherClasses) {
  make_bank(run_of(1, 4, "A") + run_of(5, 4, "B") + run_of(9, 4, "C") + run_of(13, 4, "D"));
  scan_question_ranges(m_);
  for (int64_t n = 1; n <= 16; ++n) {
    if (n <= 4 || n % 2 == 0) mark(n, "S");
  }
  const auto before = marks();
  Random random(5);
  m_.climb.level = 0;
  draw_question(m_, fresh_, random);
  const int64_t n = drawn_number();
  ASSERT_GE(n, 1);
  ASSERT_LE(n, 4);
  const auto after = marks();
  for (int64_t k = 1; k <= 4; ++k) EXPECT_EQ(after.at(k), k == n ? "S" : "N") << k;
  for (int64_t k = 5; k <= 16; ++k) EXPECT_EQ(after.at(k), before.at(k)) << k;
}

TEST_F(BankTest, ClassWithNoQuestionIsAFault) {
  make_bank(run_of(1, 4, "A") + run_of(5, 4, "B"));
  m_.type_first[2] = 50;
  m_.type_last[2] = 60;
  m_.climb.level = 10;
  Random random(1);
  try {
    draw_question(m_, fresh_, random);
    FAIL() << "drew from an empty class";
  } catch (const BankError& e) {
    EXPECT_NE(std::string(e.what()).find("class C"), std::string::npos) << e.what();
  }
}

// Chi-square of draws that do not mark, against the uniform spread over the fresh questions.
double chi_square(const std::map<int64_t, int>& counts, const std::set<int64_t>& fresh, int draws) {
  const double expected = static_cast<double>(draws) / static_cast<double>(fresh.size());
  double chi = 0;
  for (const int64_t n : fresh) {
    const auto it = counts.find(n);
    const double d = (it == counts.end() ? 0 : it->second) - expected;
    chi += d * d / expected;
  }
  return chi;
}

TEST_F(BankTest, DrawingIsUniformOverTheFreshQuestions) {
  struct Case {
    const char* name;
    int rows;
    int asked_every;               // every k-th row is asked (0: only as listed below)
    std::set<int64_t> fresh_only;  // when not empty, only these are fresh
  };
  const std::vector<Case> cases{
      {"mostly fresh", 40, 4, {}},
      {"nearly used up", 300, 0, {7, 123, 250, 299}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_.rs_questoes.reset();
    m_.question_db.reset();
    std::vector<Row> rows;
    std::set<int64_t> fresh;
    for (int64_t n = 1; n <= c.rows; ++n) {
      if (n % 10 == 5) continue;  // gaps in the run
      const bool is_fresh = c.fresh_only.empty() ? (n % c.asked_every != 0) : c.fresh_only.count(n) > 0;
      rows.push_back({n, "A", is_fresh ? "N" : "S"});
      if (is_fresh) fresh.insert(n);
    }
    make_bank(rows);
    // Each trial draws twice from a set just read from the file, without marking: the first
    // pick and the pick after a removal must both spread evenly over the fresh questions.
    Random random(20240601);
    const int trials = 10000;
    std::array<std::map<int64_t, int>, 2> counts;
    for (int i = 0; i < trials; ++i) {
      FreshQuestions set;
      for (auto& k : counts) ++k[set.draw(*m_.question_db, random, 0, {1, c.rows})];
    }
    for (const auto& k : counts) {
      for (const auto& [n, hits] : k) EXPECT_TRUE(fresh.count(n)) << n << " is not fresh";
      // Degrees of freedom up to 29: a bound this high fails only for a biased drawing.
      EXPECT_LT(chi_square(k, fresh, trials), 90.0);
    }
  }
}

TEST_F(BankTest, MarksChangedBehindTheGamesBackAreFollowed) {
  make_bank(run_of(1, 10, "A") + run_of(11, 2, "B") + run_of(13, 2, "C") + run_of(15, 2, "D"));
  scan_question_ranges(m_);
  Random random(9);
  m_.climb.level = 0;
  draw_question(m_, fresh_, random);  // class A is now in memory
  const int64_t first = drawn_number();
  // Behind the game's back, through another connection: all of class A asked but two.
  std::set<int64_t> left;
  auto other = Store::open(bank_file());
  for (int64_t n = 1; n <= 10; ++n) {
    if (n != first && left.size() < 2)
      left.insert(n);
    else
      other->exec("UPDATE QUESTOES SET JA_FOI = 'S' WHERE NUMERO = " + std::to_string(n));
  }
  std::set<int64_t> drawn;
  for (int i = 0; i < 2; ++i) {
    m_.climb.level = 0;
    draw_question(m_, fresh_, random);
    drawn.insert(drawn_number());
  }
  EXPECT_EQ(drawn, left);

  // Every mark of class A back to "N" behind its back: the questions the set no longer holds
  // come back once it runs empty, before the class counts as used up, so ten draws give ten
  // different questions.
  other->exec("UPDATE QUESTOES SET JA_FOI = 'N' WHERE NUMERO <= 10");
  drawn.clear();
  for (int i = 0; i < 10; ++i) {
    m_.climb.level = 0;
    draw_question(m_, fresh_, random);
    EXPECT_TRUE(drawn.insert(drawn_number()).second) << drawn_number() << " drawn twice";
  }
  const auto after = marks();
  for (int64_t n = 1; n <= 10; ++n) EXPECT_EQ(after.at(n), "S") << n;
}

TEST_F(BankTest, ReopenedBankIsReadAfresh) {
  make_bank(run_of(1, 100, "A") + run_of(101, 1, "B") + run_of(102, 1, "C") + run_of(103, 1, "D"));
  scan_question_ranges(m_);
  Random random(4);
  int stale = 0;
  for (int trial = 0; trial < 5; ++trial) {
    FreshQuestions fresh;
    m_.question_db->exec("UPDATE QUESTOES SET JA_FOI = CASE WHEN NUMERO <= 2 THEN 'N' ELSE 'S' END");
    m_.climb.level = 0;
    draw_question(m_, fresh, random);  // the set of class A keeps the other of 1 and 2
    const int64_t kept = 3 - drawn_number();
    reset_question_bank(m_);  // a new store, every mark "N"
    m_.climb.level = 0;
    draw_question(m_, fresh, random);
    stale += drawn_number() == kept ? 1 : 0;
  }
  // A set that outlived its store gives the kept question every time; a fresh read, about one
  // time in a hundred.
  EXPECT_LE(stale, 1);
}

TEST_F(BankTest, ResetMarksEveryRowFreshAndZeroesTheCounter) {
  for (const bool empty_param : {false, true}) {
    SCOPED_TRACE(empty_param ? "empty PARAM_PERGUNTAS" : "two PARAM_PERGUNTAS rows");
    m_.rs_questoes.reset();
    m_.rs_param_perguntas.reset();
    m_.question_db.reset();
    make_bank(run_of(1, 5, "A") + std::vector<Row>{{6, "B", "S"}, {7, "Z", "S"}, {8, "", "x"}},
              empty_param ? std::vector<int>{} : std::vector<int>{7, 9});
    mark(2, "S");
    m_.question_db.reset();  // the reset opens the bank afresh
    reset_question_bank(m_);
    ASSERT_TRUE(m_.question_db && m_.rs_questoes && m_.rs_param_perguntas);
    EXPECT_FALSE(m_.rs_questoes->eof());
    for (const auto& [n, ja_foi] : marks()) EXPECT_EQ(ja_foi, "N") << n;
    std::vector<int16_t> params;
    auto bank = Store::open(bank_file());
    for (auto rs = bank->open_table("PARAM_PERGUNTAS"); !rs->eof(); rs->move_next())
      params.push_back(rs->get_int16("NIVEL_A_N_PERGUNTAS_FEITAS"));
    const std::vector<int16_t> expected = empty_param ? std::vector<int16_t>{} : std::vector<int16_t>{0, 9};
    EXPECT_EQ(params, expected);
  }
}

TEST_F(BankTest, StartUpCheckNamesWhatIsWrong) {
  struct Case {
    const char* name;
    std::vector<std::string> sql;  // run on a good bank
    std::string message;
  };
  const std::vector<Case> cases{
      {"good", {}, ""},
      {"right answers stored as numbers", {"UPDATE QUESTOES SET certa = 3"}, ""},
      {"class C missing", {"DELETE FROM QUESTOES WHERE TIPO = 'C'"}, "has no questions of class C"},
      {"class D only of another letter", {"UPDATE QUESTOES SET TIPO = 'E' WHERE TRIM(TIPO) = 'D'"}, "class D"},
      {"no PARAM_PERGUNTAS", {"DROP TABLE PARAM_PERGUNTAS"}, "has no table PARAM_PERGUNTAS"},
      {"no certa", {"ALTER TABLE QUESTOES DROP COLUMN certa"}, "has no field certa"},
      {"a null answer",
       {"UPDATE QUESTOES SET resp3 = NULL WHERE NUMERO = 6"},
       "question 6 (\"Question 6\"): its answer 3 is missing"},
      {"a number past 16 bits",
       {"UPDATE QUESTOES SET NUMERO = 40000 WHERE NUMERO = 8"},
       "question 40000 (\"Question 8\"): its number is beyond 32767"},
      {"a number as text",
       {"UPDATE QUESTOES SET NUMERO = 'three' WHERE NUMERO = 3"},
       "question three (\"Question 3\"): its number is not a whole number"},
      {"a right answer of 7",
       {"UPDATE QUESTOES SET certa = '7' WHERE NUMERO = 2"},
       "question 2 (\"Question 2\"): its right answer (certa) is \"7\", not 1, 2, 3 or 4"},
      {"a right answer of x",
       {"UPDATE QUESTOES SET certa = 'x' WHERE NUMERO = 5"},
       "question 5 (\"Question 5\"): its right answer"},
      {"a right answer with a blank", {"UPDATE QUESTOES SET certa = ' 1' WHERE NUMERO = 5"}, "is \" 1\", not 1"},
      {"a row of no class",
       {"UPDATE QUESTOES SET TIPO = 'E' WHERE NUMERO = 4"},
       "question 4 (\"Question 4\"): its class (TIPO) is \"E\", not A, B, C or D"},
      {"a class that runs backwards",
       {"UPDATE QUESTOES SET NUMERO = 17 - NUMERO WHERE TRIM(TIPO) = 'D'"},
       "class D runs from number 10 down to 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_.rs_questoes.reset();
    m_.question_db.reset();
    make_bank(run_of(1, 2, "A") + run_of(3, 2, "B") + run_of(5, 2, "C") + run_of(7, 2, "D "));
    for (const auto& s : c.sql) m_.question_db->exec(s);
    if (c.message.empty()) {
      EXPECT_NO_THROW(check_question_bank(*m_.question_db));
      continue;
    }
    try {
      check_question_bank(*m_.question_db);
      ADD_FAILURE() << "no fault found";
    } catch (const BankError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A question pack's drawing, whatever its size: no question comes twice in a game while the pack
// has one not asked in it; a class run out gives way to the nearest class (the next harder first);
// a pack smaller than a game repeats the question asked longest ago, never the one just asked or
// skipped, and never two questions in turn. The game's own
// questions keep their drawing (the tests above).
TEST_F(BankTest, APacksDrawingAsksEveryQuestionOnceBeforeAnyAgain) {
  struct Case {
    const char* what;
    std::array<int, 4> sizes;     // questions of A, B, C, D
    std::vector<int> levels;      // the rung of each draw; a rung again is a skip
    std::string classes;          // the class each draw comes from
    bool a_asked_before = false;  // every question of A was asked in an earlier game
  };
  std::vector<int> whole_game;
  for (int level = 1; level <= 16; ++level) whole_game.push_back(level);
  const Case cases[] = {
      {"ten questions, a whole game", {3, 3, 2, 2}, whole_game, "AAABBBCCDDCCDCCD"},
      {"ten questions, two skips at the first rung", {3, 3, 2, 2}, {1, 1, 1, 2, 3, 4}, "AAABBB"},
      {"a skip in a pack that has run out", {1, 1, 1, 1}, {1, 2, 3, 4, 5, 5, 5}, "ABCDABC"},
      {"the last class runs out to the easier ones", {2, 2, 2, 1}, {16, 16, 16}, "DCC"},
      {"a class asked in an earlier game is asked again", {3, 3, 2, 2}, {1, 2, 3}, "AAA", true},
      {"a large pack keeps to the rung's class", {30, 30, 30, 30}, whole_game, "AAAAABBBBBCCCCCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Row> rows;
    int64_t next = 1;
    for (std::size_t k = 0; k < c.sizes.size(); ++k) {
      rows = rows + run_of(next, c.sizes[k], std::string(1, kClassLetters[k]));
      next += c.sizes[k];
    }
    if (c.a_asked_before)
      for (int i = 0; i < c.sizes[0]; ++i) rows[static_cast<std::size_t>(i)].ja_foi = "S";
    make_bank(rows);
    scan_question_ranges(m_);
    m_.pack_name = "quiz";
    m_.drawn_this_game.clear();
    const auto class_of = [&](int64_t n) {
      int64_t last = 0;
      for (std::size_t k = 0; k < c.sizes.size(); ++k)
        if (n <= (last += c.sizes[k])) return kClassLetters[k];
      return '?';
    };
    const int pack_size = c.sizes[0] + c.sizes[1] + c.sizes[2] + c.sizes[3];
    Random random(7);
    std::vector<int64_t> drawn;
    std::string classes;
    for (const int level : c.levels) {
      m_.climb.level = static_cast<int16_t>(level - 1);
      draw_question(m_, fresh_, random);
      const int64_t n = drawn_number();
      if (static_cast<int>(drawn.size()) < pack_size)
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), n), 0)
            << "question " << n << " again at draw " << drawn.size() + 1;
      else  // asked again: the one asked longest ago among those the rung may take
        EXPECT_EQ(std::find(drawn.rbegin(), drawn.rend(), n) - drawn.rbegin() >= 2, true)
            << "question " << n << " again two draws after it was asked, at draw " << drawn.size() + 1;
      EXPECT_EQ(marks().at(n), "S");
      drawn.push_back(n);
      classes += class_of(n);
    }
    EXPECT_EQ(classes, c.classes);
    EXPECT_EQ(m_.drawn_this_game, drawn);
  }
}

}  // namespace
}  // namespace ql

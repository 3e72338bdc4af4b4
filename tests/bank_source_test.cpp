// The question source: broken sources refused with the right line and message, the bank built
// from a source and exported back, and questions imported from CSV.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "answer_pictures.h"
#include "bank/bank_file.h"
#include "bank/drawing.h"
#include "bank/source.h"
#include "bank_data.h"
#include "platform/store.h"

namespace ql {
namespace {

// One good question of each class on lines 1-4.
const std::string kGood =
    "A|What is the capital of France?|Paris|Lyon|Nice|Lille|1\n"
    "B|Which planet is the largest?|Mars|Venus|Jupiter|Earth|3\n"
    "C|Which shape has three sides?|@shape-circle|@shape-square|@shape-triangle|@shape-star|3\n"
    "D|Who wrote Hamlet?|Marlowe|Shakespeare|Jonson|Kyd|2\n";

SourceRules test_rules() {
  SourceRules rules;
  rules.has_picture = [](std::string_view name) {
    return name == "shape-circle" || name == "shape-square" || name == "shape-triangle" || name == "shape-star";
  };
  rules.font_file = std::string(kQuestionFont);
  return rules;
}

std::vector<std::string> problems(const std::string& text) {
  try {
    check_source_text(text, "q.txt", test_rules());
  } catch (const SourceError& e) {
    return e.errors();
  }
  return {};
}

TEST(BankSourceTest, GoodSourceParsesWithCommentsAndBlankLines) {
  const auto source = check_source_text("# heading\n\n" + kGood + "   \n# end\n", "q.txt", test_rules());
  ASSERT_EQ(source.questions.size(), 4u);
  EXPECT_EQ(source.questions[0].line, 3);
  EXPECT_EQ(source.questions[2].cls, 'C');
  EXPECT_EQ(source.questions[2].answers[2], "@shape-triangle");
  EXPECT_EQ(source.questions[3].right, 2);
}

TEST(BankSourceTest, BrokenSourcesNameTheLineAndTheFault) {
  const std::string wide(29, 'W');
  struct Case {
    std::string line;     // appended after the good questions, on line 5
    std::string message;  // part of the one problem reported
  };
  const std::vector<Case> cases{
      {"A|Too few fields?|a|b|c|1", "q.txt:5: expected 7 fields"},
      {"A|One too many?|a|b|c|d|1|x", "q.txt:5: expected 7 fields"},
      {"A|Missing answer?|a||c|d|1", "q.txt:5: missing answer 2"},
      {"|No class?|a|b|c|d|1", "q.txt:5: missing class"},
      {"A|Right answer five?|a|b|c|d|5", "q.txt:5: right answer \"5\" is not one of 1, 2, 3, 4"},
      {"A|Right answer zero?|a|b|c|d|0", "q.txt:5: right answer \"0\""},
      {"E|Class E?|a|b|c|d|1", "q.txt:5: class \"E\" is not one of A, B, C, D"},
      {"a|Lower-case class?|a|b|c|d|1", "q.txt:5: class \"a\""},
      {"B|Equal answers?|Paris|Rome|paris|Oslo|1", "q.txt:5: answer 3 \"paris\" is given twice"},
      {"C|WHAT IS THE CAPITAL OF FRANCE?|a|b|c|d|1", "q.txt:5: the same question as at q.txt:1"},
      {"A|" + std::string(50, 'x') + " " + std::string(50, 'y') + "?|a|b|c|d|1",
       "q.txt:5: the question is too long for its box"},
      {"A|Many words?" + std::string(60, ' ') +
           [] {
             std::string s;
             for (int i = 0; i < 40; ++i) s += " question";
             return s;
           }() +
           "|a|b|c|d|1",
       "q.txt:5: the question is too long"},
      {"A|A wide answer?|" + wide + "|b|c|d|1", "q.txt:5: answer 1 is too long for its box"},
      {"A|A long answer?|a|b|c|" + std::string("a rather long answer that surely takes two lines in its box") + "|1",
       "q.txt:5: answer 4 is too long"},
      {"A|Unknown picture?|@shape-circle|@shape-hexagon|@shape-star|@shape-square|1",
       "q.txt:5: picture \"shape-hexagon\" of answer 2 is not in the picture catalogue"},
      {"A|Mixed answers?|@shape-circle|Square|@shape-star|@shape-square|1",
       "q.txt:5: mixed text and picture answers: answer 2"},
      {"A|Looks like a picture?|BTS|Blur|Oasis|Pulp|1", "q.txt:5: answer 1 begins with \"BT\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto found = problems(kGood + c.line + "\n");
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "no problem" : found[0] + " / " + found.back());
    EXPECT_NE(found[0].find(c.message), std::string::npos) << found[0];
  }
}

TEST(BankSourceTest, TextsThatJustFitAreAccepted) {
  // A 65-letter question and a 29-letter answer fit their boxes.
  const std::string question = "Which of these rivers flows through the city of Paris, France?...";
  ASSERT_EQ(question.size(), 65u);
  const std::string answer = "The river Seine in the north.";
  ASSERT_EQ(answer.size(), 29u);
  EXPECT_TRUE(problems(kGood + "A|" + question + "|" + answer + "|b|c|d|1\n").empty());
}

TEST(BankSourceTest, EmptyClassAndEveryProblemAreReported) {
  const auto found = problems("A|One?|a|b|c|d|1\nB|Two?|a|b|c|d|7\nC|Three?|a|a|c|d|1\n");
  const std::vector<std::string> expected{
      "q.txt:2: right answer \"7\" is not one of 1, 2, 3, 4",
      "q.txt:3: answer 2 \"a\" is given twice",
      "q.txt: class B has no question",
      "q.txt: class D has no question",
  };
  EXPECT_EQ(found, expected);
}

class BankFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("ql_bank_source_test_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(BankFileTest, BuildNumbersClassesInRunsAndExportGivesTheSourceBack) {
  // Classes out of order in the source; the bank runs them A, B, C, D.
  const std::string text =
      "D|Who wrote Hamlet?|Marlowe|Shakespeare|Jonson|Kyd|2\n"
      "A|What is the capital of France?|Paris|Lyon|Nice|Lille|1\n"
      "C|Which shape has three sides?|@shape-circle|@shape-square|@shape-triangle|@shape-star|3\n"
      "B|Which planet is the largest?|Mars|Venus|Jupiter|Earth|3\n"
      "A|Which is a \"fruit\"?|Apple|Carrot|Leek|Onion|1\n";
  const auto source = check_source_text(text, "q.txt", test_rules());
  const auto bank_file = dir_ / "VESKAR.OCX";
  build_bank(source, bank_file, [](std::string_view n) { return qltools::bank_picture_name(n); });
  ASSERT_FALSE(std::filesystem::exists(bank_file.string() + ".building-" + std::to_string(::getpid())));

  auto bank = Store::open(bank_file);
  EXPECT_NO_THROW(check_question_bank(*bank));
  const auto ranges = scan_ranges(*bank);
  auto rs = bank->open_table("QUESTOES");
  const std::array<std::pair<int64_t, int64_t>, 4> expected{{{1, 2}, {3, 3}, {4, 4}, {5, 5}}};
  for (std::size_t c = 0; c < 4; ++c) {
    ASSERT_TRUE(ranges[c]);
    EXPECT_EQ(std::make_pair(ranges[c]->first, ranges[c]->last), expected[c]) << "class " << c;
  }
  rs->find_first("numero = 4");
  EXPECT_EQ(rs->get_text("resp3"), "BTSHAPETRIANGLEN");
  EXPECT_EQ(rs->get_text("JA_FOI"), "N");
  EXPECT_EQ(rs->get_text("certa"), "3");
  rs.reset();
  bank.reset();

  const auto back = read_bank(bank_file);
  EXPECT_EQ(format_source(back), format_source(source));
  const auto reparsed = check_source_text(format_source(back), "export.txt", test_rules());
  EXPECT_EQ(format_source(reparsed), format_source(source));

  // Without the stored names the catalogue's names reverse the pictures.
  Store::open(bank_file)->exec("DROP TABLE FIGURAS_NOMES");
  EXPECT_THROW(read_bank(bank_file), StoreError);
  EXPECT_EQ(format_source(read_bank(bank_file, qltools::picture_source_names())), format_source(source));
}

TEST_F(BankFileTest, FailedBuildLeavesTheOldBank) {
  const auto source = check_source_text(kGood, "q.txt", test_rules());
  const auto bank_file = dir_ / "VESKAR.OCX";
  build_bank(source, bank_file, [](std::string_view n) { return qltools::bank_picture_name(n); });
  const auto failing = [](std::string_view) -> std::string { throw std::runtime_error("no name"); };
  EXPECT_THROW(build_bank(source, bank_file, failing), std::runtime_error);
  EXPECT_EQ(read_bank(bank_file).questions.size(), 4u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

TEST(BankSourceTest, CsvRowsWithQuotesBecomeQuestions) {
  const std::string csv =
      "class,question,a1,a2,a3,a4,right\r\n"
      "A,\"Who said \"\"hello, world\"\" first?\",\"Kernighan, Brian\",Ritchie,Thompson,Pike,1\r\n"
      "\n"
      "B,Plain row?,one,two,three,four,4\n"
      "C,\"Two\nlines?\",a,b,c,d,1\n"
      "D,Six fields?,a,b,c,d\n"
      "A,\"Unclosed?,a,b,c,d,1\n";
  std::vector<std::string> errors;
  const auto rows = parse_csv_questions(csv, "new.csv", errors);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "Who said \"hello, world\" first?");
  EXPECT_EQ(rows[0].answers[0], "Kernighan, Brian");
  EXPECT_EQ(rows[0].line, 2);
  EXPECT_EQ(rows[1].cls, 'B');
  EXPECT_EQ(rows[1].right, 4);
  EXPECT_EQ(rows[1].line, 4);
  const std::vector<std::string> expected{
      "new.csv:5: a field holds '|' or a line break, which the source cannot hold",
      "new.csv:7: expected 7 fields (class, question, four answers, right answer), found 6",
      "new.csv:8: a quoted field is not closed",
  };
  EXPECT_EQ(errors, expected);

  // Imported rows are checked with the source they join, under their own file's name.
  auto source = check_source_text(kGood, "q.txt", test_rules());
  std::vector<std::string> more;
  auto dup = parse_csv_questions("D,What is the capital of FRANCE?,a,b,c,d,2\n", "more.csv", more);
  source.questions.insert(source.questions.end(), dup.begin(), dup.end());
  EXPECT_EQ(validate_source(source, test_rules()),
            std::vector<std::string>{"more.csv:1: the same question as at q.txt:1"});
}

// The game's own question file: it passes every check, each class is big enough that a returning
// player does not meet the same questions within a few games, carries its share of picture
// questions, and spreads its right answers over the four places (within one).
TEST(GameQuestionsTest, EachClassIsLargeHasPicturesAndSpreadsItsRightAnswers) {
  constexpr int kMinQuestions = 200;
  constexpr int kMinPictures = 8;
  const auto source = load_source(QL_QUESTIONS_FILE, qltools::bank_source_rules());
  for (const char cls : {'A', 'B', 'C', 'D'}) {
    int questions = 0, pictures = 0;
    std::array<int, 4> at{};
    for (const auto& q : source.questions) {
      if (q.cls != cls) continue;
      ++questions;
      pictures += is_picture_question(q);
      ++at[q.right - 1];
    }
    SCOPED_TRACE(std::string("class ") + cls);
    EXPECT_GE(questions, kMinQuestions);
    EXPECT_GE(pictures, kMinPictures);
    const auto [low, high] = std::minmax_element(at.begin(), at.end());
    EXPECT_LE(*high - *low, 1) << at[0] << " " << at[1] << " " << at[2] << " " << at[3];
  }
}

}  // namespace
}  // namespace ql

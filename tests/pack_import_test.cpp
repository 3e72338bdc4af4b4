// Question packs: the player's files read into questions (trivia JSON, CSV, the text form), the
// questions refused with their place and reason, and packs written whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bank/bank_file.h"
#include "bank/open_trivia.h"
#include "bank/pack_import.h"
#include "bank/packs.h"
#include "fixtures.h"
#include "pack_maker.h"
#include "platform/store.h"

namespace fs = std::filesystem;

namespace ql {
namespace {

const fs::path kFixtures = QL_TEST_PACKS_DIR;

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

SourceRules rules() {
  SourceRules r;
  r.font_file = std::string(kQuestionFont);
  return r;
}

PackImport import_fixture(const std::string& name, const std::vector<SourceQuestion>& existing = {}) {
  Random rng(7);
  const std::string text = read(kFixtures / name);
  return import_questions(text, name, import_format(name, text), rules(), existing, rng);
}

// Does one of the lines contain both parts?
bool has_line(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
  for (const auto& l : lines) {
    if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
  }
  return false;
}

std::string listed(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

TEST(PackImportTest, TriviaFileKeepsAccentsAndMapsDifficultiesToClasses) {
  const auto got = import_fixture("trivia.json");
  struct Want {
    char cls;
    std::string text;
    std::string right;
  };
  const std::vector<Want> want{
      {'A', "What does the French word \"café\" mean?", "Coffee"},
      {'A', "In which country is the city of Malmö?", "Sweden"},
      {'B', "Which letter does Spanish write as ñ?", "Ene"},
      {'B', "What is the German letter ß called?", "Eszett"},
      {'D', "Which country's alphabet ends with Æ, Ø and Å?", "Denmark"},
      {'C', "Who wrote \"Les Misérables\"?", "Victor Hugo"},
      {'D', "How is \"français\" written in capitals?", "FRANÇAIS"},
  };
  ASSERT_EQ(got.questions.size(), want.size()) << listed(got.refused);
  for (std::size_t i = 0; i < want.size(); ++i) {
    const auto& q = got.questions[i];
    EXPECT_EQ(q.cls, want[i].cls) << q.text;
    EXPECT_EQ(q.text, want[i].text);
    ASSERT_GE(q.right, 1);
    ASSERT_LE(q.right, 4);
    EXPECT_EQ(q.answers[static_cast<std::size_t>(q.right - 1)], want[i].right) << q.text;
  }
  // The wrong answers keep their letters too.
  const auto& hugo = got.questions[5].answers;
  EXPECT_NE(std::find(hugo.begin(), hugo.end(), "Émile Zola"), hugo.end());
  EXPECT_NE(std::find(hugo.begin(), hugo.end(), "Honoré de Balzac"), hugo.end());
}

TEST(PackImportTest, EachRefusedEntryIsNamedWithItsReason) {
  const auto got = import_fixture("trivia.json");
  const std::vector<std::pair<std::string, std::string>> want{
      {"trivia.json: entry 3:", "true/false question"},
      {"trivia.json: entry 6:", "no \"correct_answer\""},
      {"trivia.json: entry 8:", "too long for its box"},
      {"trivia.json: entry 9:", "the same question as at trivia.json: entry 1"},
      {"trivia.json: entry 11:", "'Ж' (U+0416) cannot be drawn"},
  };
  EXPECT_EQ(got.refused.size(), want.size()) << listed(got.refused);
  for (const auto& [where, why] : want)
    EXPECT_TRUE(has_line(got.refused, where, why)) << where << why << "\n" << listed(got.refused);
}

TEST(PackImportTest, CsvKeepsItsClassesAndPlacesAndNamesBadLines) {
  const auto got = import_fixture("questions.csv");
  ASSERT_EQ(got.questions.size(), 4u) << listed(got.refused);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(got.questions[i].cls, static_cast<char>('A' + i));
    EXPECT_EQ(got.questions[i].right, static_cast<int>(i) + 1);
  }
  EXPECT_EQ(got.questions[0].text, "Quelle est la capitale de la Suisse, selon l'usage?");
  EXPECT_EQ(got.questions[3].answers[2], "Tromsø");
  EXPECT_EQ(got.refused.size(), 2u) << listed(got.refused);
  EXPECT_TRUE(has_line(got.refused, "questions.csv:6:", "missing answer 4"));
  EXPECT_TRUE(has_line(got.refused, "questions.csv:7:", "the same question as at questions.csv:3"));

  // Merged into a pack that has the Swiss question already.
  const auto merged = import_fixture("questions.csv", {got.questions[0]});
  EXPECT_TRUE(has_line(merged.refused, "questions.csv:2:", "in the pack already"));
  EXPECT_EQ(merged.questions.size(), 3u);
}

// The right answer comes first in every trivia entry; the import spreads it evenly.
TEST(PackImportTest, RightAnswersAreSpreadEvenlyOverThePlaces) {
  std::string json = R"({"response_code":0,"results":[)";
  constexpr int kEntries = 402;
  for (int i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    json += std::string(i ? "," : "") +
            R"({"type":"multiple","difficulty":"easy","category":"x","question":"Question )" + n +
            R"(?","correct_answer":"right )" + n + R"(","incorrect_answers":["w1","w2","w3"]})";
  }
  json += "]}";
  Random rng(3);
  const auto got = import_questions(json, "many.json", ImportFormat::trivia_json, SourceRules{}, {}, rng);
  ASSERT_EQ(got.questions.size(), static_cast<std::size_t>(kEntries));
  std::map<int, int> per_place;
  std::map<std::string, int> runs;  // the places of each run of four, to see they vary
  std::string run;
  for (std::size_t i = 0; i < got.questions.size(); ++i) {
    const auto& q = got.questions[i];
    EXPECT_EQ(q.answers[static_cast<std::size_t>(q.right - 1)], "right " + std::to_string(i));
    ++per_place[q.right];
    run += static_cast<char>('0' + q.right);
    if (run.size() == 4) ++runs[std::exchange(run, {})];
  }
  for (int place = 1; place <= 4; ++place) EXPECT_NEAR(per_place[place], kEntries / 4, 1) << "place " << place;
  EXPECT_GT(runs.size(), 10u);
}

TEST(PackImportTest, EntitiesLettersAndNames) {
  const std::vector<std::pair<std::string, std::string>> entities{
      {"&quot;a&quot; &#039;b&#039;", "\"a\" 'b'"},
      {"caf&eacute; &#233; &#xE9; &#XE9;", "café é é é"},
      {"&amp;lt; stays one step", "&lt; stays one step"},
      {"&bogus; & &; &#; &#0; &#x110000; &#xD800;", "&bogus; & &; &#; &#0; &#x110000; &#xD800;"},
      {"&OElig;&scaron;&yuml;&nbsp;", "Œšÿ\xC2\xA0"},
  };
  for (const auto& [in, out] : entities) EXPECT_EQ(decode_html_entities(in), out) << in;

  EXPECT_EQ(plain_punctuation("\u201CIt\u2019s\u201D \u2013 so\u2026"), "\"It's\" - so...");
  const std::vector<std::pair<std::string, std::string>> letters{
      {"Ærø, Łódź, ŷ? no: Ŵales, œ, ß, ÿ", ""},       {"Ж", "'Ж' (U+0416)"},
      {"ok \xE2\x82\xAC", "'\xE2\x82\xAC' (U+20AC)"}, {"tab\there", "a control character (U+0009)"},
      {"bad \xC3", "a byte that is not UTF-8"},       {"overlong \xC0\xAF", "a byte that is not UTF-8"},
  };
  for (const auto& [text, bad] : letters) EXPECT_EQ(undrawable_letter(text), bad) << text;

  for (const std::string name : {"standard", "Class-7b", "birthday_2026", "v1.2"})
    EXPECT_EQ(pack_name_problem(name), "") << name;
  const std::vector<std::string> bad_names{"", "..", ".hidden", "a/b", "../x", "a b", "é", std::string(65, 'x')};
  for (const auto& name : bad_names) EXPECT_NE(pack_name_problem(name), "") << name;
}

TEST(PackImportTest, FilesThatAreNoTriviaFileAreRefusedWhole) {
  Random rng(1);
  for (const std::string bad : {"{", "[1, 2]", R"({"results": 3})", R"({"response_code": 1, "results": []})",
                                R"({"results": []} trailing)", R"({"results": ["\q"]})"}) {
    EXPECT_THROW(import_questions(bad, "x.json", ImportFormat::trivia_json, SourceRules{}, {}, rng), std::runtime_error)
        << bad;
  }
  EXPECT_EQ(import_format("a.JSON", "A|x"), ImportFormat::trivia_json);
  EXPECT_EQ(import_format("a.csv", "{"), ImportFormat::csv);
  EXPECT_EQ(import_format("a.txt", " \n{\"results\":[]}"), ImportFormat::trivia_json);
  EXPECT_EQ(import_format("a.txt", "A|q|a|b|c|d|1"), ImportFormat::source_text);
}

TEST(PackImportTest, EmptyClassesAreNamed) {
  std::vector<SourceQuestion> qs(2);
  qs[0].cls = 'A';
  qs[1].cls = 'C';
  EXPECT_EQ(empty_classes(qs), "BD");
  EXPECT_EQ(empty_classes({}), "ABCD");
}

// Packs written in a private data folder; the game speaks them in the voice they name.
class PackMakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("ql-packs-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    fs::create_directories(data_);
  }
  void TearDown() override { fs::remove_all(data_); }

  qltools::PackRequest request(const fs::path& file, const std::string& name, bool merge = false) const {
    qltools::PackRequest r;
    r.file = file;
    r.name = name;
    r.data_dir = data_;
    r.game_dir = data_ / "no-game";
    r.merge = merge;
    return r;
  }
  fs::path write(const std::string& name, const std::string& text) const {
    std::ofstream(data_ / name, std::ios::binary) << text;
    return data_ / name;
  }
  // What is in the packs folder besides the packs themselves: nothing, after any import.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    if (!fs::exists(data_ / "packs")) return out;
    for (const auto& e : fs::directory_iterator(data_ / "packs")) {
      if (e.path().filename().string().front() == '.') out.push_back(e.path().filename().string());
    }
    return out;
  }

  fs::path data_;
  Random rng_{5};
};

TEST_F(PackMakerTest, TriviaFileBecomesAPackWithBankAndVoiceName) {
  auto asked = request(kFixtures / "trivia.json", "quiz-night");
  asked.voice = "fr";
  const auto report = qltools::make_pack(asked, rng_);
  EXPECT_EQ(report.added, 7);
  EXPECT_EQ(report.refused.size(), 5u);
  EXPECT_EQ(report.per_class, (std::array<int, 4>{2, 2, 1, 2}));
  const fs::path pack = data_ / "packs" / "quiz-night";
  const auto bank = read_bank(pack / "VESKAR.OCX");
  ASSERT_EQ(bank.questions.size(), 7u);
  EXPECT_EQ(bank.questions[1].text, "In which country is the city of Malmö?");
  auto store = Store::open(pack / "VESKAR.OCX", Store::Access::read_only);
  const auto counts = count_questions(*store);
  for (const auto& c : counts) EXPECT_EQ(c.fresh, c.questions);
  // No sound file: the pack names its voice.
  EXPECT_FALSE(fs::exists(pack / "narration"));
  EXPECT_EQ(pack_voice(pack), "fr");
  EXPECT_TRUE(leftovers().empty());

  // A voice espeak-ng does not have, or a name that is no voice name (espeak-ng read it as a
  // path and crashed), is refused with its reason, and no pack is made with it.
  asked.name = "nowhere";
  for (const auto& [voice, why] :
       {std::pair{"xx-nowhere", "xx-nowhere"}, std::pair{"../../../../../etc/passwd", "not a voice name"}}) {
    asked.voice = voice;
    try {
      qltools::make_pack(asked, rng_);
      ADD_FAILURE() << "a pack was made in the voice " << voice;
    } catch (const qltools::PackError& e) {
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(data_ / "packs" / "nowhere")) << voice;
  }
}

// Five thousand trivia questions become a pack with no sound file written (how long it takes is
// a benchmark's row).
TEST_F(PackMakerTest, FiveThousandQuestionsMakeAPackWithoutSoundFiles) {
  const std::string json = qltools::made_up_trivia(5000);
  const auto report = qltools::make_pack(request(write("big.json", json), "big"), rng_);
  EXPECT_EQ(report.added, 5000);
  EXPECT_TRUE(report.refused.empty()) << report.refused.front();
  const fs::path pack = data_ / "packs" / "big";
  EXPECT_EQ(read_bank(pack / "VESKAR.OCX").questions.size(), 5000u);
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(pack)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"VESKAR.OCX", "voice"}));
}

// The game keeps a question's number in 16 bits: a pack of more questions than that is refused
// by the tool, whole, rather than made and then refused by the game.
TEST_F(PackMakerTest, APackOfMoreQuestionsThanABankHoldsIsRefused) {
  const auto big = write("big.json", qltools::made_up_trivia(static_cast<int>(kMostQuestions) + 1));
  try {
    qltools::make_pack(request(big, "big"), rng_);
    ADD_FAILURE() << "a pack of " << kMostQuestions + 1 << " questions was made";
  } catch (const qltools::PackError& e) {
    EXPECT_NE(std::string(e.what()).find("at most 32767"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(data_ / "packs" / "big"));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(PackMakerTest, NothingIsWrittenForAnEmptyClassABadNameOrAStop) {
  // Only easy and medium questions: class D would be empty.
  const fs::path no_hard =
      write("no-hard.csv", "A,Which is first?,a,b,c,d,1\nB,Which is second?,a,b,c,d,2\nC,Which is third?,a,b,c,d,3\n");
  try {
    qltools::make_pack(request(no_hard, "short"), rng_);
    ADD_FAILURE() << "an empty class was accepted";
  } catch (const qltools::PackError& e) {
    EXPECT_NE(std::string(e.what()).find("class D would have no question"), std::string::npos) << e.what();
  }
  EXPECT_THROW(qltools::make_pack(request(no_hard, "../outside"), rng_), qltools::PackError);
  EXPECT_THROW(qltools::make_pack(request(no_hard, "short", true), rng_), qltools::PackError);  // nothing to merge into
  EXPECT_FALSE(fs::exists(data_ / "packs" / "short"));
  EXPECT_FALSE(fs::exists(data_ / "outside"));

  // A pack made, then a new import into it stopped halfway: the old pack stays as it was.
  qltools::make_pack(request(kFixtures / "questions.csv", "mine"), rng_);
  const auto before = read_bank(data_ / "packs" / "mine" / "VESKAR.OCX").questions.size();
  int steps = 0;
  const auto stop = [&](int, int) {
    if (++steps == 3) throw std::runtime_error("stopped");
  };
  EXPECT_THROW(qltools::make_pack(request(kFixtures / "trivia.json", "mine", true), rng_, stop), std::runtime_error);
  EXPECT_EQ(read_bank(data_ / "packs" / "mine" / "VESKAR.OCX").questions.size(), before);
  EXPECT_TRUE(leftovers().empty()) << leftovers().front();

  // The same merge let run adds the trivia questions.
  const auto merged = qltools::make_pack(request(kFixtures / "trivia.json", "mine", true), rng_);
  EXPECT_EQ(merged.added, 7);
  EXPECT_EQ(merged.per_class, (std::array<int, 4>{3, 3, 2, 3}));
  EXPECT_EQ(read_bank(data_ / "packs" / "mine" / "VESKAR.OCX").questions.size(), before + 7);

  // A pack of an earlier release came with a recording of each question: a merge sets them aside
  // (their numbers no longer match), it does not lose them.
  qltest::touch(data_ / "packs" / "mine", "narration/WAV/SS/N1.ogg");
  qltest::touch(data_ / "packs" / "mine", "narration/WAV/SS/N2.ogg");
  const auto again =
      qltools::make_pack(request(write("more.csv", "A,Which is the fourth?,a,b,c,d,1\n"), "mine", true), rng_);
  EXPECT_EQ(again.recordings_set_aside, 2);
  EXPECT_TRUE(fs::exists(data_ / "packs" / "mine" / "narration-before-merge" / "WAV" / "SS" / "N2.ogg"));
  EXPECT_FALSE(fs::exists(data_ / "packs" / "mine" / "narration"));
}

}  // namespace
}  // namespace ql

// Question packs in the game: a pack played through the screens to a right answer, with its own
// asked-marks and spoken questions; the menu's switch, remembered; packs that cannot be played.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "bank/packs.h"
#include "driver.h"
#include "fixtures.h"
#include "shell/startup.h"

namespace ql {
namespace {

namespace fs = std::filesystem;

class Packs : public ::testing::Test {
 protected:
  void SetUp() override {
    qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(3));
    qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 86}});
    auto own = qltest::sample_questions(2);
    for (auto& q : own) q.pergunta = "Où est l'île " + q.pergunta;
    fs::create_directories(pack_dir());
    qltest::write_bank(pack_dir() / "VESKAR.OCX", own);
    for (int n = 1; n <= 8; ++n) {
      qltest::touch(dir.path(), "narration/WAV/SS/N" + std::to_string(n) + ".wav");
      qltest::touch(pack_dir(), "narration/WAV/SS/N" + std::to_string(n) + ".wav");
    }
  }

  fs::path pack_dir() const { return dir.path() / "packs" / "festa"; }

  std::unique_ptr<Driver> start(const std::string& pack = {}) {
    auto d = std::make_unique<Driver>(DriverOptions{.game_dir = dir.path(), .first_screen = "TELAPRI", .pack = pack});
    d->start();
    return d;
  }

  // From the menu, by a player named A, to the first question's announcement.
  static void to_first_question(Driver& d) {
    ASSERT_TRUE(d.click("JOGAR"));
    ASSERT_TRUE(d.advance_until_screen("NOMES", 2000));
    d.press_letter('A');
    ASSERT_TRUE(d.click("ENTRAR"));
    ASSERT_TRUE(d.advance_until_screen("PLACAR", 3000));
    ASSERT_TRUE(d.click("ENTRAR"));
  }

  static std::string asked(const fs::path& bank) {
    std::string marks;
    auto rs = Store::open(bank, Store::Access::read_only)->open_table("QUESTOES");
    for (; !rs->eof(); rs->move_next()) marks += rs->get_text("JA_FOI");
    return marks;
  }

  qltest::TempDir dir;
};

TEST_F(Packs, APackIsPlayedToARightAnswerWithItsOwnVoicesAndMarks) {
  auto d = start("festa");
  EXPECT_EQ(d->screen("TELAPRI").ctl("PACOTE").caption, "Questions: festa");
  to_first_question(*d);
  ASSERT_TRUE(d->advance_until_screen("TJOGO", 30'000));

  Module1& m = d->m();
  EXPECT_EQ(m.question_text.rfind("Où est l'île Question A", 0), 0u) << m.question_text;
  // The spoken question is the pack's recording.
  const std::string voice = m.narration_root + "\\WAV\\SS\\" + m.question_number + ".wav";
  bool spoken = false;
  for (const auto& c : d->backend().calls()) spoken |= c.kind == "play" && c.name == voice && c.found;
  EXPECT_TRUE(spoken);
  EXPECT_EQ(d->assets().resolve(voice), pack_dir() / "narration" / "WAV" / "SS" / (m.question_number + ".wav"));

  ASSERT_TRUE(d->click("resposta", std::stoi(m.correct_answer) - 1));
  ASSERT_TRUE(d->click("escolha", 0));
  ASSERT_TRUE(d->advance_until_screen("VALENDO", 20'000));
  EXPECT_EQ(m.climb.level, 1);
  EXPECT_EQ(m.climb.status_mark, QuestionOutcome::right);
  // The question answered is marked asked in the pack; the game's own questions are untouched.
  const std::string pack_marks = asked(pack_dir() / "VESKAR.OCX");
  EXPECT_EQ(std::count(pack_marks.begin(), pack_marks.end(), 'S'), 1) << pack_marks;
  EXPECT_EQ(asked(dir.path() / "VESKAR.OCX"), std::string(12, 'N'));

  // The farewell clears the marks of the pack played.
  d->show("FRMFIM");
  d->advance(7000);
  EXPECT_EQ(asked(pack_dir() / "VESKAR.OCX"), std::string(8, 'N'));
}

// A pack's voice file comes from anywhere: a name that is no voice name (espeak-ng read one with
// slashes as a path and crashed) never reaches the engine. The pack plays silent, said once.
TEST_F(Packs, APackWhoseVoiceIsNoVoiceNamePlaysSilent) {
  fs::remove_all(pack_dir() / "narration");
  std::ofstream(pack_dir() / "voice") << "../../../../../etc/passwd\n";
  testing::internal::CaptureStderr();
  auto d = start("festa");
  to_first_question(*d);
  for (int question = 1; question <= 2; ++question) {
    ASSERT_TRUE(d->advance_until_screen("TJOGO", 30'000)) << question;
    d->advance(2000);
    ASSERT_TRUE(d->click("resposta", std::stoi(d->m().correct_answer) - 1));
    ASSERT_TRUE(d->click("escolha", 0));
    ASSERT_TRUE(d->advance_until_screen("VALENDO", 20'000)) << question;
  }
  const std::string said = testing::internal::GetCapturedStderr();
  const auto told = said.find("not a voice name");
  ASSERT_NE(told, std::string::npos) << said;
  EXPECT_EQ(said.find("not a voice name", told + 1), std::string::npos) << said;
  for (const auto& c : d->backend().calls()) EXPECT_FALSE(c.kind == "play" && c.spoken) << c.name;
}

TEST_F(Packs, TheMenuSwitchesPacksInTurnAndTheChoiceIsKept) {
  // A folder with a bank the game cannot play is passed over.
  fs::create_directories(dir.path() / "packs" / "zbroken");
  std::ofstream(dir.path() / "packs" / "zbroken" / "VESKAR.OCX") << "not a bank";
  EXPECT_EQ(list_packs(dir.path() / "packs"), (std::vector<std::string>{"standard", "festa", "zbroken"}));

  auto d = start();
  const auto caption = [&] { return d->screen("TELAPRI").ctl("PACOTE").caption; };
  EXPECT_EQ(caption(), "Questions: standard");
  d->press_letter('Q');
  EXPECT_EQ(caption(), "Questions: festa");
  EXPECT_EQ(d->m().type_last[3], 8);  // the pack's ranges: two questions a class
  d.reset();

  d = start();
  EXPECT_EQ(caption(), "Questions: festa");
  ASSERT_TRUE(d->click("PACOTE"));
  EXPECT_EQ(caption(), "Questions: standard");
  EXPECT_EQ(d->m().type_last[3], 12);
  d.reset();
  EXPECT_EQ(read_settings(Store::open(dir.path() / "PARAM.OCX").get()).pack, "standard");
}

TEST_F(Packs, PacksThatCannotBePlayed) {
  // Asked for by name: the game stops with a message that says how to make it, and the pack
  // chosen before stays the choice for the next start.
  start("festa");
  for (const std::string name : {"nothere", "../festa"}) {
    try {
      start(name);
      ADD_FAILURE() << name;
    } catch (const FatalError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    EXPECT_EQ(read_settings(Store::open(dir.path() / "PARAM.OCX").get()).pack, "festa") << name;
  }
  EXPECT_EQ(start()->m().pack_name, "festa");
  // Remembered but gone: the game's own questions.
  {
    Settings chosen;
    chosen.pack = "festa";
    const SettingRow* pack = &setting_row(kPackSetting);
    write_settings(*Store::open(dir.path() / "PARAM.OCX"), chosen, {&pack, 1});
  }
  fs::remove_all(pack_dir());
  auto d = start();
  EXPECT_EQ(d->m().pack_name, "standard");
  EXPECT_EQ(d->screen("TELAPRI").ctl("PACOTE").caption, "Questions: standard");
  EXPECT_EQ(d->m().question_db->path(), dir.path() / "VESKAR.OCX");
}

// A choice kept the way the versions before the settings kept it (packs/.chosen) is played.
TEST_F(Packs, AChoiceKeptByAnEarlierVersionIsPlayed) {
  std::ofstream(dir.path() / "packs" / ".chosen") << "festa\n";
  auto d = start();
  EXPECT_EQ(d->m().pack_name, "festa");
}

// Questions added to the game's own make the standard pack a folder of its own, played from then on.
TEST_F(Packs, TheStandardPackWithQuestionsAddedIsPlayedFromItsFolder) {
  fs::create_directories(dir.path() / "packs" / "standard");
  fs::copy_file(pack_dir() / "VESKAR.OCX", dir.path() / "packs" / "standard" / "VESKAR.OCX");
  auto d = start();
  EXPECT_EQ(d->m().pack_name, "standard");
  EXPECT_EQ(d->m().question_db->path(), dir.path() / "packs" / "standard" / "VESKAR.OCX");
  EXPECT_EQ(d->m().type_last[3], 8);
}

// What a killed import left: its half-made folder goes at the next start, a pack it had moved
// aside comes back when nothing took its place, and a running import's folders stay.
TEST_F(Packs, AKilledImportsLeftoversAreClearedAtTheNextStart) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);  // a process that is gone
  const std::string dead = std::to_string(child);
  const fs::path packs = dir.path() / "packs";
  qltest::touch(packs, ".novo.part-" + dead + "/VESKAR.OCX");
  fs::rename(pack_dir(), packs / (".festa.old-" + dead));  // killed between its two renames
  qltest::touch(packs, ".antigo.old-" + dead + "/VESKAR.OCX");
  qltest::touch(packs, "antigo/VESKAR.OCX");
  const std::string running = ".outro.part-" + std::to_string(getpid());
  qltest::touch(packs, running + "/VESKAR.OCX");

  auto d = start("festa");
  EXPECT_EQ(d->m().pack_name, "festa");
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(packs)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"antigo", "festa", running}));
}

}  // namespace
}  // namespace ql

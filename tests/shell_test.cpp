// Start-up and the screen frame, driven through the headless game.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "driver.h"
#include "fixtures.h"
#include "shell/scheduler.h"
#include "shell/startup.h"

namespace ql {
namespace {

using qltest::TempDir;

// A screen for exercising the frame: a hand zone, a decoration over it, a plain control, and a
// step that hands over to another screen.
class Probe final : public Screen {
 public:
  Probe(Context& ctx, ScreenName name, std::vector<std::string>& log) : Screen(ctx, name), log_(log) {
    controls.push_back(Control{.kind = ControlKind::Picture, .name = "ZONE", .rect = {100, 100, 50, 50}, .hand = true});
    controls.push_back(
        Control{.kind = ControlKind::Label, .name = "DECO", .rect = {110, 110, 10, 10}, .click_through = true});
    controls.push_back(Control{.kind = ControlKind::Label, .name = "PLAIN", .rect = {300, 300, 40, 20}});
    hold_timers({&timergeral_});
    players.push_back(MediaPlayer{"SOM"});
  }
  void on_activate() override {
    log_.push_back("activate " + name());
    schedule_step(m, ctx.clock, "HAND OVER", 2);
  }
  // A screen handed over has all its timers stopped before it goes.
  void on_unload() override { log_.push_back("unload " + name() + (timergeral_.enabled ? " with its timer on" : "")); }
  void on_click(Control& c) override { log_.push_back("click " + c.name); }
  void on_timer(Timer&) override {
    if (!step_is_due(m, ctx.clock, false)) return;
    static constexpr std::array<Step<Probe>, 1> steps{{{"HAND OVER", &Probe::step_hand_over}}};
    run_step(*this, steps, m.step_name);
  }
  std::optional<int64_t> next_wake() const override { return step_due_ms(m, ctx.clock, false); }

 private:
  void step_hand_over() {
    cancel_step(m);
    log_.push_back("step " + name());
    hand_over(ScreenName{name() == "ONE" ? "TWO" : "ONE"});
  }
  std::vector<std::string>& log_;
  Timer timergeral_;  // TIMERGERAL
};

struct Game {
  explicit Game(const std::filesystem::path& dir, std::string first = "ONE")
      : driver({.game_dir = dir, .first_screen = std::move(first)}) {
    for (const char* n : {"ONE", "TWO"})
      driver.frame().register_screen(ScreenName{n},
                                     [this, n](Context& c) { return std::make_unique<Probe>(c, ScreenName{n}, log); });
  }
  std::vector<std::string> log;
  Driver driver;
};

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override { qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(3)); }
  TempDir dir;
};

struct SettingsCase {
  const char* what;
  std::vector<std::pair<std::optional<double>, std::optional<int>>> rows;
  const char* silent;
  const char* click;
  int16_t effect;
};

TEST_F(StartUp, ReadsTheSettings) {
  const SettingsCase cases[] = {
      {"sounds on", {{0.0, 12}}, "N", "clique2.wav", 12},
      {"sounds off", {{1.0, 86}}, "S", "semsom.wav", 86},
      {"any other value is off", {{-3.0, 5}}, "S", "semsom.wav", 5},
      {"empty table: sounds on, effect 86", {}, "N", "clique2.wav", 86},
      {"only the first row counts", {{1.0, 7}, {0.0, 9}}, "S", "semsom.wav", 7},
      {"unreadable SOM: sounds on", {{std::nullopt, 3}}, "N", "clique2.wav", 3},
      {"unreadable effect keeps 86", {{0.0, std::nullopt}}, "N", "clique2.wav", 86},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir.path() / "PARAM.OCX");
    qltest::write_params(dir.path() / "PARAM.OCX", c.rows);
    Game g(dir.path());
    g.driver.start();
    const Module1& m = g.driver.m();
    EXPECT_EQ(m.settings.silent, c.silent) << c.what;
    EXPECT_EQ(m.click_wav, c.click) << c.what;
    EXPECT_EQ(m.settings.button_effect, c.effect) << c.what;
    EXPECT_EQ(m.app_path, dir.path().string());
    EXPECT_EQ(m.narration_root, (dir.path() / "narration").string());
    // The bank's own classes, three questions each, whatever the first screen.
    EXPECT_EQ(m.type_first, (std::array<int16_t, 4>{1, 4, 7, 10}));
    EXPECT_EQ(m.type_last, (std::array<int16_t, 4>{3, 6, 9, 12}));
    EXPECT_TRUE(m.rs_questoes);
    EXPECT_EQ(g.driver.active_name(), "ONE") << c.what;
  }
}

TEST_F(StartUp, MissingSettingsTableGivesSoundsOn) {
  ql::Store::create(dir.path() / "PARAM.OCX")->exec("CREATE TABLE OTHER (X INTEGER)");
  Game g(dir.path());
  g.driver.start();
  EXPECT_EQ(g.driver.m().settings.silent, "N");
  EXPECT_EQ(g.driver.m().settings.button_effect, 86);
}

TEST_F(StartUp, MissingParamStoreIsMadeWithDefaults) {
  Game g(dir.path());
  g.driver.start();
  EXPECT_EQ(g.driver.m().settings.silent, "N");
  EXPECT_EQ(g.driver.m().settings.button_effect, 86);
  auto store = Store::open(dir.path() / "PARAM.OCX");
  EXPECT_TRUE(store->has_table("PLACAR"));
  auto rs = store->open_table("PLACAR");
  EXPECT_TRUE(rs->eof());
}

TEST_F(StartUp, SecondActivationChangesNothing) {
  qltest::write_params(dir.path() / "PARAM.OCX", {{0.0, 12}});
  Game g(dir.path());
  g.driver.start();
  Module1& m = g.driver.m();
  m.settings.silent = "X";
  m.start_count = INT16_MAX - 1;
  Store* bank = m.question_db.get();
  // ONE unloads itself while TWO is not shown yet: the backdrop is active again, twice over.
  for (int i = 0; i < 3; ++i) {
    g.driver.frame().unload(g.driver.active_name());
    g.driver.frame().apply_pending();
    EXPECT_EQ(g.driver.active_name(), "FUNDOBLK");
    g.driver.show("ONE");
  }
  EXPECT_EQ(m.start_count, INT16_MAX);  // saturates
  EXPECT_EQ(m.settings.silent, "X");
  EXPECT_EQ(m.question_db.get(), bank);
}

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store file in the state an interrupted creation left it: a database with no table yet.
void write_tableless_store(const std::filesystem::path& file) {
  auto store = Store::create(file);
  store->exec("CREATE TABLE GONE (X INTEGER)");
  store->exec("DROP TABLE GONE");
}

// Every way the bank can be unusable stops the program with a message, and the file that was
// refused is byte for byte what it was.
TEST_F(StartUp, UnusableBankStopsTheProgramAndStaysAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;
  };
  const auto sql = [](std::string statement) {
    return [statement](const std::filesystem::path& f) { Store::create(f)->exec(statement); };
  };
  const Case cases[] = {
      {"missing", [](const auto& f) { std::filesystem::remove(f); }, "not found"},
      {"not a database", [](const auto& f) { std::ofstream(f, std::ios::trunc) << std::string(4096, 'z'); },
       "not a database"},
      {"zero bytes", [](const auto& f) { std::ofstream(f, std::ios::trunc); }, "QUESTOES"},
      {"no tables",
       [](const auto& f) {
         std::filesystem::remove(f);
         Store::create(f)->exec("CREATE TABLE X (A INTEGER)");
       },
       "QUESTOES"},
      {"an empty class", sql("DELETE FROM QUESTOES WHERE TIPO = 'B'"), "class B"},
      {"a number past 16 bits", sql("UPDATE QUESTOES SET NUMERO = 40000 WHERE NUMERO = 12"), "question 40000"},
      {"a right answer of 7", sql("UPDATE QUESTOES SET certa = '7' WHERE NUMERO = 5"), "question 5"},
      {"a right answer of x", sql("UPDATE QUESTOES SET certa = 'x' WHERE NUMERO = 2"), "\"x\""},
      {"a class E", sql("UPDATE QUESTOES SET TIPO = 'E' WHERE NUMERO = 4"), "\"E\""},
  };
  for (const auto& c : cases) {
    const auto bank = dir.path() / "VESKAR.OCX";
    std::filesystem::remove(bank);
    qltest::write_bank(bank, qltest::sample_questions(3));
    c.make(bank);
    const bool existed = std::filesystem::exists(bank);
    const std::string before = existed ? bytes_of(bank) : std::string();
    Game g(dir.path());
    try {
      g.driver.start();
      ADD_FAILURE() << c.what << ": the game started";
    } catch (const FatalError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find(c.problem), std::string::npos) << c.what << ": " << text;
      // Said once: the file, and what to do.
      EXPECT_EQ(text.find(bank.string()), text.rfind(bank.string())) << text;
      EXPECT_EQ(text.find("question bank"), text.rfind("question bank")) << text;
      EXPECT_NE(text.find("quizladder-bank build"), std::string::npos) << text;
    }
    EXPECT_EQ(std::filesystem::exists(bank), existed) << c.what;
    if (existed) {
      EXPECT_TRUE(bytes_of(bank) == before) << c.what << ": the refused file was written";
    }
  }
}

// Stores on a full disk: the start says so, naming the file and what to do, instead of a game
// that ends at its first question; the stores are left as they were. Needs a small tmpfs of its
// own (root); skipped where none can be mounted.
TEST_F(StartUp, StoresOnAFullDiskStopTheStartWithAMessage) {
  const auto disk = dir.path() / "disk";
  std::filesystem::create_directories(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no small tmpfs can be mounted here: " << std::strerror(errno);
  struct Unmount {
    std::filesystem::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  qltest::write_bank(disk / "VESKAR.OCX", qltest::sample_questions(3));
  qltest::write_params(disk / "PARAM.OCX", {{0.0, 86}});
  const std::string bank = bytes_of(disk / "VESKAR.OCX");
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  {
    Game g(disk);
    try {
      g.driver.start();
      ADD_FAILURE() << "the game started on a full disk";
    } catch (const FatalError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("cannot write to VESKAR.OCX"), std::string::npos) << text;
      EXPECT_NE(text.find("free some room"), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(bytes_of(disk / "VESKAR.OCX") == bank);

  // With room again the same stores start, and the check left nothing in them.
  std::filesystem::remove(disk / "filler");
  Game g(disk);
  g.driver.start();
  EXPECT_EQ(g.driver.active_name(), "ONE");
  EXPECT_FALSE(g.driver.m().question_db->has_table("ql_write_check"));
  EXPECT_FALSE(g.driver.m().param_db->has_table("ql_write_check"));
}

// However PARAM.OCX was left (a kill while it was made, a table lost), the run starts with the
// settings read and a scoreboard that takes rows; what the file held is kept.
TEST_F(StartUp, ParamStoreIsMadeWholeAndKeepsWhatItHas) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* silent;
    int16_t effect;
    std::size_t rows;  // scoreboard rows kept
  };
  const Case cases[] = {
      {"zero bytes", [](const auto& f) { std::ofstream(f, std::ios::trunc); }, "N", 86, 0},
      {"no table yet", write_tableless_store, "N", 86, 0},
      {"no scoreboard",
       [](const auto& f) {
         auto s = Store::create(f);
         s->exec("CREATE TABLE PARAMETROS (SOM INTEGER, EFEITO_BOTOES INTEGER)");
         s->exec("INSERT INTO PARAMETROS VALUES (1, 12)");
       },
       "S", 12, 0},
      {"no settings",
       [](const auto& f) {
         auto s = Store::create(f);
         s->exec("CREATE TABLE PLACAR (NOME TEXT, PONTOS REAL)");
         s->exec("INSERT INTO PLACAR VALUES ('ANNA', 5000), ('BEN', 0)");
       },
       "N", 86, 2},
      {"empty settings are left empty",
       [](const auto& f) {
         auto s = Store::create(f);
         s->exec("CREATE TABLE PARAMETROS (SOM INTEGER, EFEITO_BOTOES INTEGER)");
       },
       "N", 86, 0},
  };
  for (const auto& c : cases) {
    const auto file = dir.path() / "PARAM.OCX";
    std::filesystem::remove(file);
    c.make(file);
    {
      Game g(dir.path());
      g.driver.start();
      const Module1& m = g.driver.m();
      EXPECT_EQ(m.settings.silent, c.silent) << c.what;
      EXPECT_EQ(m.settings.button_effect, c.effect) << c.what;
      ASSERT_TRUE(m.param_db) << c.what;
      auto rs = m.param_db->open_table("PLACAR");
      EXPECT_EQ(rs->size(), c.rows) << c.what;
      rs->add_new();
      rs->set("NOME", std::string("NEW"));
      rs->set("PONTOS", 1000.0);
      EXPECT_NO_THROW(rs->update()) << c.what;
    }
    auto store = Store::open(file, Store::Access::read_only);
    EXPECT_EQ(store->open_table("PLACAR")->size(), c.rows + 1) << c.what;
    const auto settings = store->open_table("PARAMETROS");
    EXPECT_EQ(settings->size(), std::string(c.what) == "empty settings are left empty" ? 0u : 1u) << c.what;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find(".building"), std::string::npos) << e.path();
  }
}

TEST_F(StartUp, DamagedParamStoreIsReportedAndLeftAlone) {
  const auto file = dir.path() / "PARAM.OCX";
  std::ofstream(file) << "not a database, only words that were once the scoreboard" << std::string(2000, '.');
  const std::string before = bytes_of(file);
  Game g(dir.path());
  testing::internal::CaptureStderr();
  g.driver.start();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("PARAM.OCX"), std::string::npos);
  EXPECT_FALSE(g.driver.m().param_db);
  EXPECT_EQ(g.driver.m().settings.silent, "N");
  EXPECT_TRUE(bytes_of(file) == before);
}

// A PARAM.OCX the player's user cannot write (a read-only file; for root, a read-only bind
// mount of it): the game plays with the settings and scores it holds, and says once, on screen,
// that nothing will be saved.
TEST_F(StartUp, ReadOnlyParamStorePlaysAndSaysNothingWillBeSaved) {
  const auto file = dir.path() / "PARAM.OCX";
  qltest::write_params(file, {{1.0, 12}});
  if (::getuid() != 0) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  } else if (::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
             ::mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    ::umount2(file.c_str(), MNT_DETACH);
    GTEST_SKIP() << "no read-only bind mount here: " << std::strerror(errno);
  }
  struct Unmount {
    std::filesystem::path at;
    ~Unmount() {
      if (::getuid() == 0) ::umount2(at.c_str(), MNT_DETACH);
    }
  } unmount{file};
  const std::string before = bytes_of(file);
  Game g(dir.path());
  testing::internal::CaptureStderr();
  g.driver.start();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing will be saved"), std::string::npos);
  const Module1& m = g.driver.m();
  EXPECT_EQ(g.driver.active_name(), "ONE");
  EXPECT_EQ(m.settings.silent, "S");
  EXPECT_EQ(m.settings.button_effect, 12);
  EXPECT_NE(m.store_notice.find("nothing will be saved"), std::string::npos) << m.store_notice;
  EXPECT_TRUE(m.store_notice_given);
  EXPECT_TRUE(bytes_of(file) == before);
}

// The folder named relative to where the program runs finds the same files, spoken questions
// included.
TEST_F(StartUp, RelativeGameFolderFindsTheSpokenQuestions) {
  qltest::touch(dir.path(), "narration/WAV/SS/N7.wav");
  qltest::touch(dir.path(), "img/ouro3.jpg");
  const auto relative = std::filesystem::relative(dir.path(), std::filesystem::current_path());
  ASSERT_TRUE(relative.is_relative());
  Game g(relative);
  g.driver.start();
  const Module1& m = g.driver.m();
  EXPECT_TRUE(g.driver.assets().resolve(m.narration_root + "\\WAV\\SS\\N7.wav")) << m.narration_root;
  EXPECT_TRUE(g.driver.assets().resolve(m.app_path + "\\img\\ouro3.jpg")) << m.app_path;
  EXPECT_TRUE(g.driver.assets().resolve("\\img\\OURO3.JPG"));
}

// The message box shows every word of the message in lines that fit it; a long path is broken
// after one of its folders.
TEST(FatalMessage, WrapsEveryWordIntoLinesThatFit) {
  const std::string folder = "/home/player/" + std::string(70, 'g') + "/games/quiz ladder/build";
  const std::string text = unusable_bank(folder + "/VESKAR.OCX",
                                         "question 17 (\"Which planet is known as the red one?\"): its right answer "
                                         "(certa) is \"7\", not 1, 2, 3 or 4")
                               .what();
  for (const std::size_t columns : {60u, 24u}) {
    const std::string wrapped = wrap_message(text, columns);
    std::string letters, wrapped_letters;
    for (const char c : text)
      if (c != ' ' && c != '\n') letters += c;
    for (const char c : wrapped)
      if (c != ' ' && c != '\n') wrapped_letters += c;
    EXPECT_EQ(wrapped_letters, letters);
    std::size_t start = 0;
    while (start <= wrapped.size()) {
      std::size_t end = wrapped.find('\n', start);
      if (end == std::string::npos) end = wrapped.size();
      EXPECT_LE(end - start, columns) << wrapped.substr(start, end - start);
      start = end + 1;
    }
    EXPECT_NE(wrapped.find("player/\n"), std::string::npos) << wrapped;
  }
  EXPECT_EQ(wrap_message("short\n\nlines stay", 60), "short\n\nlines stay");
  EXPECT_EQ(wrap_message("Grüße aus Köln", 9), "Grüße aus\nKöln");
}

class Frames : public StartUp {};

TEST_F(Frames, HandOverByStepsAndActivationOrder) {
  Game g(dir.path());
  g.driver.start();
  g.driver.advance(2000);
  EXPECT_EQ(g.driver.active_name(), "TWO");
  EXPECT_FALSE(g.driver.frame().is_loaded("ONE"));
  const std::vector<std::string> expected{"activate ONE", "step ONE", "activate TWO", "unload ONE"};
  EXPECT_EQ(g.log, expected);
  g.driver.advance(2000);
  EXPECT_EQ(g.driver.active_name(), "ONE");
}

TEST_F(Frames, HandPointerOnlyOverDeclaredZones) {
  Game g(dir.path());
  g.driver.start();
  struct Point {
    int x, y;
    bool hand;
  };
  for (const Point p : {Point{120, 120, true}, Point{112, 112, true}, Point{310, 305, false}, Point{5, 5, false}}) {
    g.driver.move_mouse(p.x, p.y);
    EXPECT_EQ(g.driver.backend().hand_pointer(), p.hand) << p.x << "," << p.y;
  }
  g.driver.active()->ctl("ZONE").enabled = false;
  g.driver.move_mouse(125, 125);
  EXPECT_FALSE(g.driver.backend().hand_pointer());
}

TEST_F(Frames, ClicksGoToTheControlUnderneathDecorations) {
  Game g(dir.path());
  g.driver.start();
  g.driver.click_at(112, 112);
  EXPECT_TRUE(g.driver.click("PLAIN"));
  g.driver.active()->ctl("PLAIN").visible = false;
  EXPECT_FALSE(g.driver.click("PLAIN"));
  const std::vector<std::string> expected{"activate ONE", "click ZONE", "click PLAIN"};
  EXPECT_EQ(g.log, expected);
}

TEST_F(Frames, UnknownScreenIsReportedAndNothingBreaks) {
  Game g(dir.path(), "NOT BUILT");
  testing::internal::CaptureStderr();
  g.driver.start();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("NOT BUILT is not built yet"), std::string::npos);
  EXPECT_EQ(g.driver.active_name(), "FUNDOBLK");
}

TEST_F(Frames, UnloadStopsTheScreensPlayers) {
  Game g(dir.path());
  g.driver.start();
  const int channel = g.driver.active()->player("SOM").channel;
  qltest::touch(dir.path(), "audios/x.wav");
  g.driver.assets().add(dir.path() / "audios/x.wav");
  g.driver.backend().play(channel, MediaFile{"\\audios\\X.WAV", g.driver.assets().resolve("\\audios\\X.WAV")});
  EXPECT_EQ(g.driver.backend().playing(channel), "\\audios\\X.WAV");
  g.driver.advance(2000);
  EXPECT_EQ(g.driver.backend().playing(channel), "");
}

}  // namespace
}  // namespace ql

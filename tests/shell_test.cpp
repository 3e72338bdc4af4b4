// Start-up and the screen frame, driven through the headless game.
#include <gtest/gtest.h>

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
  Probe(Context& ctx, std::string name, std::vector<std::string>& log) : Screen(ctx, std::move(name)), log_(log) {
    controls.push_back(Control{.kind = ControlKind::Picture, .name = "ZONE", .rect = {100, 100, 50, 50}, .hand = true});
    controls.push_back(Control{.kind = ControlKind::Label, .name = "DECO", .rect = {110, 110, 10, 10},
                               .click_through = true});
    controls.push_back(Control{.kind = ControlKind::Label, .name = "PLAIN", .rect = {300, 300, 40, 20}});
    timers.push_back(Timer{"TIMERGERAL"});
    players.push_back(MediaPlayer{"SOM"});
  }
  void on_activate() override {
    log_.push_back("activate " + name());
    schedule_step(m, ctx.clock, "HAND OVER", 2);
  }
  void on_unload() override { log_.push_back("unload " + name()); }
  void on_click(Control& c) override { log_.push_back("click " + c.name); }
  void on_timer(Timer&) override {
    if (!step_is_due(m, ctx.clock, false)) return;
    static constexpr std::array<Step<Probe>, 1> steps{{{"HAND OVER", &Probe::hand_over}}};
    run_step(*this, steps, m.step_name);
  }
  std::optional<int64_t> next_wake() const override { return step_due_ms(m, ctx.clock, false); }

 private:
  void hand_over() {
    cancel_step(m);
    log_.push_back("step " + name());
    ctx.frame.show(name() == "ONE" ? "TWO" : "ONE");
    ctx.frame.unload(name());
  }
  std::vector<std::string>& log_;
};

struct Game {
  explicit Game(const std::filesystem::path& dir, std::string first = "ONE")
      : driver({.game_dir = dir, .first_screen = std::move(first)}) {
    for (const char* n : {"ONE", "TWO"})
      driver.frame().register_screen(n, [this, n](Context& c) { return std::make_unique<Probe>(c, n, log); });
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
    EXPECT_EQ(m.silent, c.silent) << c.what;
    EXPECT_EQ(m.click_wav, c.click) << c.what;
    EXPECT_EQ(m.button_effect, c.effect) << c.what;
    EXPECT_EQ(m.app_path, dir.path().string());
    EXPECT_EQ(m.narration_root, (dir.path() / "narration").string());
    EXPECT_EQ(m.type_first, (std::array<int16_t, 4>{1, 31, 61, 91}));
    EXPECT_EQ(m.type_last, (std::array<int16_t, 4>{30, 60, 90, 152}));
    EXPECT_TRUE(m.rs_questoes);
    EXPECT_EQ(g.driver.active_name(), "ONE") << c.what;
  }
}

TEST_F(StartUp, MissingSettingsTableGivesSoundsOn) {
  ql::Store::create(dir.path() / "PARAM.OCX")->exec("CREATE TABLE OTHER (X INTEGER)");
  Game g(dir.path());
  g.driver.start();
  EXPECT_EQ(g.driver.m().silent, "N");
  EXPECT_EQ(g.driver.m().button_effect, 86);
}

TEST_F(StartUp, MissingParamStoreIsMadeWithDefaults) {
  Game g(dir.path());
  g.driver.start();
  EXPECT_EQ(g.driver.m().silent, "N");
  EXPECT_EQ(g.driver.m().button_effect, 86);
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
  m.silent = "X";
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
  EXPECT_EQ(m.silent, "X");
  EXPECT_EQ(m.question_db.get(), bank);
}

TEST_F(StartUp, UnusableBankStopsTheProgram) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"missing", [](const auto& f) { std::filesystem::remove(f); }},
      {"not a database", [](const auto& f) { std::ofstream(f, std::ios::trunc) << std::string(4096, 'z'); }},
      {"no tables", [](const auto& f) {
         std::filesystem::remove(f);
         Store::create(f)->exec("CREATE TABLE X (A INTEGER)");
       }},
  };
  for (const auto& c : cases) {
    const auto bank = dir.path() / "VESKAR.OCX";
    c.make(bank);
    const bool existed = std::filesystem::exists(bank);
    const auto size = existed ? std::filesystem::file_size(bank) : 0;
    Game g(dir.path());
    EXPECT_THROW(g.driver.start(), FatalError) << c.what;
    if (existed) {
      EXPECT_EQ(std::filesystem::file_size(bank), size) << c.what << ": the file was written";
    }
  }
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

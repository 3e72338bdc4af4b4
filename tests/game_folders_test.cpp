// Where the game finds its data and keeps its stores, the first-run copy, and the sound setting.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixtures.h"
#include "platform/store.h"
#include "shell/game_folders.h"

namespace fs = std::filesystem;

namespace ql {
namespace {

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class GameFoldersTest : public ::testing::Test {
 protected:
  // An installed tree: <prefix>/games/quizladder and <prefix>/share/quizladder/VESKAR.OCX.
  void SetUp() override {
    fs::create_directories(programs());
    fs::create_directories(installed());
    qltest::write_bank(installed() / "VESKAR.OCX", qltest::sample_questions(2));
  }
  fs::path prefix() const { return tmp_.path() / "prefix"; }
  fs::path programs() const { return prefix() / "games"; }
  fs::path installed() const { return prefix() / "share" / "quizladder"; }
  qltest::TempDir tmp_;
};

TEST_F(GameFoldersTest, ChoosesTheGameAndStoreFolders) {
  const fs::path home = tmp_.path() / "home";
  const fs::path xdg = tmp_.path() / "xdg";
  const fs::path chosen = tmp_.path() / "chosen";
  struct Case {
    const char* what;
    FolderSettings settings;
    fs::path store_dir;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME", {std::nullopt, xdg.string(), home.string()}, xdg / "quizladder"},
      {"HOME without XDG_DATA_HOME", {std::nullopt, "", home.string()}, home / ".local/share/quizladder"},
      {"relative XDG_DATA_HOME is ignored", {std::nullopt, "rel", home.string()}, home / ".local/share/quizladder"},
      {"--data-dir", {chosen, xdg.string(), home.string()}, chosen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameFolders f = find_game_folders(programs(), "../share/quizladder", c.settings);
    EXPECT_EQ(f.game_dir, fs::canonical(installed()));
    EXPECT_EQ(f.store_dir, c.store_dir);
  }
  EXPECT_THROW(find_game_folders(programs(), "../share/quizladder", {}), std::runtime_error);
  EXPECT_THROW(find_game_folders(programs(), "../share/elsewhere", {std::nullopt, xdg.string(), ""}),
               std::runtime_error);

  // Run from the build: the bank beside the program makes its folder the game and store folder.
  const fs::path build = tmp_.path() / "build";
  fs::create_directories(build);
  qltest::write_bank(build / "VESKAR.OCX", qltest::sample_questions(1));
  const GameFolders b = find_game_folders(build, "../share/quizladder", {std::nullopt, xdg.string(), ""});
  EXPECT_EQ(b.game_dir, build);
  EXPECT_EQ(b.store_dir, build);
  EXPECT_EQ(find_game_folders(build, "x", {chosen, "", ""}).store_dir, chosen);
}

TEST_F(GameFoldersTest, CopiesTheStoresOnTheFirstRunAndNeverOverwritesThem) {
  const fs::path data = tmp_.path() / "data" / "quizladder";
  const GameFolders f{installed(), data};
  const std::string shipped = contents(installed() / "VESKAR.OCX");
  fs::permissions(installed() / "VESKAR.OCX", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  prepare_store_dir(f);
  EXPECT_EQ(contents(data / "VESKAR.OCX"), shipped);
  EXPECT_FALSE(fs::exists(data / "PARAM.OCX"));  // not shipped: start-up makes it
  // The copy is the player's to write even when the installed file is read-only.
  EXPECT_NE(fs::status(data / "VESKAR.OCX").permissions() & fs::perms::owner_write, fs::perms::none);

  // The player's stores change; a later run leaves them as they are.
  std::ofstream(data / "VESKAR.OCX", std::ios::app) << "played";
  qltest::write_params(data / "PARAM.OCX", {{0.0, 86}});
  const std::string played = contents(data / "VESKAR.OCX");
  const std::string settings = contents(data / "PARAM.OCX");
  prepare_store_dir(f);
  EXPECT_EQ(contents(data / "VESKAR.OCX"), played);
  EXPECT_EQ(contents(data / "PARAM.OCX"), settings);
  EXPECT_EQ(contents(installed() / "VESKAR.OCX"), shipped);
  // No half-made copies left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(data)) ++files;
  EXPECT_EQ(files, 2);
}

TEST_F(GameFoldersTest, AHalfCopyLeftByAKilledFirstRunIsClearedAtTheNextStart) {
  const fs::path data = tmp_.path() / "data";
  fs::create_directories(data);
  const GameFolders f{installed(), data};
  // A first run killed during the copy: the half copy under its fixed name, no store yet.
  std::ofstream(data / "VESKAR.OCX.part") << "half a bank";
  prepare_store_dir(f);
  EXPECT_EQ(contents(data / "VESKAR.OCX"), contents(installed() / "VESKAR.OCX"));
  EXPECT_FALSE(fs::exists(data / "VESKAR.OCX.part"));

  // One left beside a store already there goes too, and the store stays as it is.
  std::ofstream(data / "VESKAR.OCX", std::ios::app) << "played";
  const std::string played = contents(data / "VESKAR.OCX");
  std::ofstream(data / "VESKAR.OCX.part") << "half a bank";
  std::ofstream(data / "PARAM.OCX.part") << "half the settings";
  prepare_store_dir(f);
  EXPECT_EQ(contents(data / "VESKAR.OCX"), played);
  EXPECT_FALSE(fs::exists(data / "VESKAR.OCX.part"));
  EXPECT_FALSE(fs::exists(data / "PARAM.OCX.part"));
}

}  // namespace
}  // namespace ql

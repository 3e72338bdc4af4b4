#include "options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ql {
namespace {

using Outcome = ParsedOptions::Outcome;

ParsedOptions parse(std::vector<std::string_view> args) { return parse_options(args); }

// Every bad command line is refused with one line that names the option and what it needs.
TEST(Options, RefusedCommandLinesSayWhatTheOptionNeeds) {
  const struct {
    std::vector<std::string_view> args;
    std::string message;
  } cases[] = {
      {{"--scale"}, "--scale needs a number from 1 to 8"},
      {{"--scale", "--windowed"}, "--scale needs a number from 1 to 8"},
      {{"--scale", "9"}, "--scale needs a number from 1 to 8, not 9"},
      {{"--scale", "0"}, "--scale needs a number from 1 to 8, not 0"},
      {{"--scale", "22"}, "--scale needs a number from 1 to 8, not 22"},
      {{"--scale", ""}, "--scale needs a number from 1 to 8, not an empty value"},
      {{"--renderer"}, "--renderer needs software, accelerated or auto"},
      {{"--renderer", "gpu"}, "--renderer needs software, accelerated or auto, not gpu"},
      {{"--renderer", ""}, "--renderer needs software, accelerated or auto, not an empty value"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--data-dir", ""}, "--data-dir needs a folder, not an empty value"},
      {{"--pack", "../saves"}, "--pack needs a pack's folder name (letters, digits, '-', '_', '.'), not ../saves"},
      {{"--sound", "loud"}, "--sound needs on or off, not loud"},
      {{"--sound", ""}, "--sound needs on or off, not an empty value"},
      {{"--trace", "--sound"}, "--sound needs on or off"},
      {{"--pace", "fast"}, "--pace needs show or quick, not fast"},
      {{"--pace"}, "--pace needs show or quick"},
      {{"--party", "ANA"},
       "--party needs two to four different names of up to 15 letters, separated by commas, not ANA"},
      {{"--party", "ANA,Ana"},
       "--party needs two to four different names of up to 15 letters, separated by commas, not ANA,Ana"},
      {{"--mute", "on"}, "unknown option on (try --help)"},
      {{"--fullscreen"}, "unknown option --fullscreen (try --help)"},
      {{""}, "unknown option  (try --help)"},
      {{"--windowed", "extra"}, "unknown option extra (try --help)"},
  };
  for (const auto& c : cases) {
    const ParsedOptions p = parse(c.args);
    EXPECT_EQ(p.outcome, Outcome::Refused) << c.message;
    EXPECT_EQ(p.message, c.message);
  }
}

TEST(Options, ValuesReachTheirSettings) {
  const ParsedOptions p =
      parse({"--windowed", "--scale", "3", "--renderer", "software", "--data-dir", "saves", "--pack", "quiz-night",
             "--sound", "off", "--mute", "--pace", "quick", "--read-answers", "--trace"});
  ASSERT_EQ(p.outcome, Outcome::Play) << p.message;
  EXPECT_TRUE(p.line.sdl.windowed);
  EXPECT_EQ(p.line.sdl.scale, 3);
  EXPECT_EQ(p.line.sdl.renderer, RendererChoice::Software);
  EXPECT_EQ(p.line.folders.data_dir, std::filesystem::current_path() / "saves");
  const SettingsChange& asked = p.line.app.settings;
  EXPECT_EQ(asked.values.silent, "S");
  EXPECT_TRUE(asked.values.muted);
  EXPECT_TRUE(asked.values.quick_pace);
  EXPECT_TRUE(asked.values.read_answers);
  EXPECT_EQ(asked.values.pack, "quiz-night");
  for (const char* column : {"PACOTE", "SOM", "MUDO", "RITMO_RAPIDO", "LER_RESPOSTAS"})
    EXPECT_TRUE(asked.asked(column)) << column;
  EXPECT_FALSE(asked.asked("EFEITO_BOTOES"));
  EXPECT_TRUE(p.line.app.trace);
  EXPECT_TRUE(p.line.app.party.empty());
  EXPECT_EQ(p.line.app.first_screen, kFirstScreen);

  const ParsedOptions party = parse({"--party", "ANA, BIA,CAIO"});
  ASSERT_EQ(party.outcome, Outcome::Play) << party.message;
  EXPECT_EQ(party.line.app.party, (std::vector<std::string>{"ANA", "BIA", "CAIO"}));
  EXPECT_EQ(party.line.app.first_screen, screen::VEZ);

  const ParsedOptions none = parse({});
  ASSERT_EQ(none.outcome, Outcome::Play);
  EXPECT_FALSE(none.line.sdl.windowed);
  EXPECT_EQ(none.line.sdl.scale, 0);
  EXPECT_EQ(none.line.sdl.renderer, RendererChoice::Automatic);
  EXPECT_FALSE(none.line.folders.data_dir.has_value());
  EXPECT_TRUE(none.line.app.settings.given.empty());
  EXPECT_FALSE(none.line.app.trace);

  EXPECT_EQ(parse({"--renderer", "accelerated"}).line.sdl.renderer, RendererChoice::Accelerated);
  EXPECT_EQ(parse({"--renderer", "software", "--renderer", "auto"}).line.sdl.renderer, RendererChoice::Automatic);
  EXPECT_EQ(parse({"--sound", "on"}).line.app.settings.values.silent, "N");
  EXPECT_FALSE(parse({"--pace", "quick", "--pace", "show"}).line.app.settings.values.quick_pace);
  EXPECT_EQ(parse({"--pace", "quick", "--pace", "show"}).line.app.settings.given.size(), 1u);
}

// --help and --version answer at once, whatever follows them; a bad option before them is refused.
TEST(Options, HelpAndVersionStopTheReading) {
  EXPECT_EQ(parse({"--help", "--bogus"}).outcome, Outcome::Help);
  EXPECT_EQ(parse({"--windowed", "-h"}).outcome, Outcome::Help);
  EXPECT_EQ(parse({"--version"}).outcome, Outcome::Version);
  EXPECT_EQ(parse({"--scale", "x", "--help"}).outcome, Outcome::Refused);
}

// The help names every option the parser takes, with its value, and says what auto draws with.
TEST(Options, HelpListsEveryOptionTheParserTakes) {
  const std::string help = help_text();
  EXPECT_EQ(
      help.rfind(
          "Usage: quizladder [--windowed] [--scale N] [--renderer R] [--data-dir DIR] "
          "[--pack NAME] [--sound on|off] [--mute] [--pace show|quick] [--read-answers] [--party NAMES] [--trace]\n",
          0),
      0u)
      << help;
  for (std::string_view entry :
       {"  --windowed ", "  --scale N ", "  --renderer R ", "  --data-dir DIR ", "  --pack NAME ", "  --sound on|off ",
        "  --mute ", "  --pace show|quick ", "  --read-answers ", "  --party NAMES ", "  --trace ", "  --help, -h ",
        "  --version "}) {
    EXPECT_NE(help.find(std::string(entry) + " "), std::string::npos) << entry << "\n" << help;
  }
  EXPECT_NE(help.find("default: auto, which is\n                      software unless"), std::string::npos) << help;
}

}  // namespace
}  // namespace ql

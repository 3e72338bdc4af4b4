// The program's command line: one table of options, read by the parser and printed by --help.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app.h"
#include "platform/sdl_backend.h"
#include "shell/game_folders.h"

namespace ql {

// What the options ask of this run.
struct CommandLine {
  AppOptions app;          // trace, and the settings asked for (kept for the next runs)
  SdlOptions sdl;          // windowed, scale, renderer
  FolderSettings folders;  // data_dir
};

struct ParsedOptions {
  enum class Outcome {
    Play,     // start the game with `line`
    Help,     // print help_text() and stop
    Version,  // print the version and stop
    Refused,  // print `message` on stderr and stop with status 2
  };
  Outcome outcome = Outcome::Play;
  CommandLine line;
  std::string message;  // why the command line was refused, in one line
};

// Reads the arguments after the program's name. A value is the next argument, never empty.
ParsedOptions parse_options(const std::vector<std::string_view>& args);

// What the program is, in one line: the help's and the manual page's.
inline constexpr std::string_view kGameSummary = "A quiz game: climb sixteen questions to the top prize.";

// One option as the help and the manual page show it: the run's own options and one for each
// setting that has one (kSettingRows), from the same table the parser reads.
struct OptionDoc {
  std::string_view name;   // "--scale"
  std::string_view value;  // the value's name ("N"), or empty when the option takes none
  std::string_view alias;  // a short spelling, or empty
  std::string_view text;   // '\n' starts a continuation line
  bool plays = true;       // an option of a game (in the usage line), not one that only answers
};
std::vector<OptionDoc> option_docs();

// The usage line and one entry per option.
std::string help_text();

}  // namespace ql

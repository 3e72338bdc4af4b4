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
  AppOptions app;           // trace, and the settings asked for (kept for the next runs)
  SdlOptions sdl;           // windowed, scale, renderer
  FolderSettings folders;   // data_dir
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

// The usage line and one entry per option, from the same table the parser reads: the run's own
// options and one for each setting that has one (kSettingRows).
std::string help_text();

}  // namespace ql

// quizladder: the game. Its options are in options.cpp.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app.h"
#include "options.h"
#include "platform/report.h"
#include "platform/sdl_backend.h"
#include "shell/game_folders.h"
#include "shell/startup.h"

namespace {

std::filesystem::path program_folder(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path();
}

// A failure that stops the game: one line on standard error, and the same words in a message
// box for a player who started the game from the desktop, over the game's window when it is open.
int stop_with(const std::string& text, ql::SdlBackend* backend = nullptr) {
  ql::report_error(text);
  // A message box does not wrap its text: lines that fit a small display.
  constexpr std::size_t kMessageColumns = 64;
  const std::string wrapped = ql::wrap_message(text, kMessageColumns);
  if (backend) {
    backend->fatal_message(wrapped);
  } else {
    ql::show_fatal_message(wrapped);
  }
  return ql::kFatalStatus;
}

}  // namespace

int main(int argc, char** argv) {
  const ql::ParsedOptions parsed = ql::parse_options(std::vector<std::string_view>(argv + 1, argv + argc));
  switch (parsed.outcome) {
    case ql::ParsedOptions::Outcome::Help:
      std::fputs(ql::help_text().c_str(), stdout);
      return 0;
    case ql::ParsedOptions::Outcome::Version:
      std::printf("quizladder %s\n", QL_VERSION);
      return 0;
    case ql::ParsedOptions::Outcome::Refused:
      ql::report_error(parsed.message);
      return 2;
    case ql::ParsedOptions::Outcome::Play:
      break;
  }
  ql::CommandLine line = parsed.line;
  ql::FolderSettings& folders = line.folders;
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) folders.xdg_data_home = xdg;
  if (const char* home = std::getenv("HOME")) folders.home = home;
  try {
    const ql::GameFolders where = ql::find_game_folders(program_folder(argv[0]), QL_INSTALLED_DATA, folders);
    ql::prepare_store_dir(where);
    line.app.game_dir = where.game_dir;
    line.app.store_dir = where.store_dir;
  } catch (const std::exception& e) {
    return stop_with(e.what());
  }
  line.sdl.fonts_dir = line.app.game_dir / "fonts";

  try {
    ql::SystemClock clock;
    ql::AssetIndex assets(line.app.game_dir);
    ql::Random rng = ql::Random::from_entropy();
    ql::SdlBackend backend(clock, assets, line.sdl);
    try {
      ql::App app(line.app, clock, backend, assets, rng);
      return app.run();
    } catch (const ql::FatalError& e) {
      return stop_with(e.what(), &backend);
    }
  } catch (const std::exception& e) {
    return stop_with(e.what());
  }
}

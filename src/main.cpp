// quizladder: the game. Options: see usage() below.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <exception>
#include <filesystem>
#include <string>

#include "app.h"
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

void usage() {
  std::puts(
      "Usage: quizladder [--windowed] [--scale N] [--data-dir DIR] [--pack NAME] [--sound on|off] [--trace]\n"
      "A quiz game: climb sixteen questions to the top prize.\n\n"
      "  --windowed          play in a window instead of full screen (F11 or Alt+Enter switch)\n"
      "  --scale N           draw the 640 x 480 game N times larger (default: as large as fits)\n"
      "  --renderer R        software, accelerated or auto (default: auto)\n"
      "  --data-dir DIR      keep the scoreboard and the asked questions in DIR\n"
      "  --pack NAME         play the question pack NAME (made with quizladder-bank import;\n"
      "                      kept for the next games too; Q on the menu switches)\n"
      "  --sound on|off      switch the game's sounds on or off (kept for the next games too)\n"
      "  --trace             print each screen change, step and media call on standard error\n"
      "  --help              show this help\n"
      "  --version           show the version");
}

}  // namespace

int main(int argc, char** argv) {
  ql::AppOptions options;
  ql::SdlOptions sdl;
  ql::FolderSettings folders;
  std::optional<bool> sound;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--windowed") {
      sdl.windowed = true;
    } else if (arg == "--scale" && i + 1 < argc) {
      const std::string value = argv[++i];
      if (value.size() != 1 || value[0] < '1' || value[0] > '8') {
        std::fprintf(stderr, "quizladder: --scale takes a whole number from 1 to 8, not %s\n", value.c_str());
        return 2;
      }
      sdl.scale = value[0] - '0';
    } else if (arg == "--renderer" && i + 1 < argc) {
      const std::string value = argv[++i];
      if (value == "software") {
        sdl.renderer = ql::RendererChoice::Software;
      } else if (value == "accelerated") {
        sdl.renderer = ql::RendererChoice::Accelerated;
      } else if (value != "auto") {
        std::fprintf(stderr, "quizladder: --renderer takes software, accelerated or auto, not %s\n", value.c_str());
        return 2;
      }
    } else if (arg == "--data-dir" && i + 1 < argc) {
      folders.data_dir = std::filesystem::absolute(argv[++i]);
    } else if (arg == "--pack" && i + 1 < argc) {
      options.pack = argv[++i];
    } else if (arg == "--sound" && i + 1 < argc) {
      const std::string value = argv[++i];
      if (value != "on" && value != "off") {
        std::fprintf(stderr, "quizladder: --sound takes on or off, not %s\n", value.c_str());
        return 2;
      }
      sound = value == "on";
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (arg == "--version") {
      std::printf("quizladder %s\n", QL_VERSION);
      return 0;
    } else {
      std::fprintf(stderr, "quizladder: unknown option %s (try --help)\n", arg.c_str());
      return 2;
    }
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) folders.xdg_data_home = xdg;
  if (const char* home = std::getenv("HOME")) folders.home = home;
  try {
    const ql::GameFolders where = ql::find_game_folders(program_folder(argv[0]), QL_INSTALLED_DATA, folders);
    ql::prepare_store_dir(where);
    if (sound) ql::write_sound_setting(where.store_dir, *sound);
    options.game_dir = where.game_dir;
    options.store_dir = where.store_dir;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quizladder: %s\n", e.what());
    return 1;
  }
  sdl.fonts_dir = options.game_dir / "fonts";

  try {
    ql::SystemClock clock;
    ql::AssetIndex assets(options.game_dir);
    ql::Random rng = ql::Random::from_entropy();
    ql::SdlBackend backend(clock, assets, sdl);
    try {
      ql::App app(options, clock, backend, assets, rng);
      return app.run();
    } catch (const ql::FatalError& e) {
      std::fprintf(stderr, "quizladder: %s\n", e.what());
      // A message box does not wrap its text: lines that fit a small display.
      constexpr std::size_t kMessageColumns = 64;
      backend.fatal_message(ql::wrap_message(e.what(), kMessageColumns));
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quizladder: %s\n", e.what());
    return 1;
  }
}

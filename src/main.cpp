// quizladder: the game. Options: see usage() below.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "app.h"
#include "platform/sdl_backend.h"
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
      "Usage: quizladder [--windowed] [--scale N] [--trace]\n"
      "A quiz game: climb sixteen questions to the top prize.\n\n"
      "  --windowed          play in a window instead of full screen (F11 or Alt+Enter switch)\n"
      "  --scale N           draw the 640 x 480 game N times larger (default: as large as fits)\n"
      "  --renderer R        software, accelerated or auto (default: auto)\n"
      "  --trace             print each screen change, step and media call on standard error\n"
      "  --help              show this help\n"
      "  --version           show the version");
}

}  // namespace

int main(int argc, char** argv) {
  ql::AppOptions options;
  ql::SdlOptions sdl;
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
  options.game_dir = program_folder(argv[0]);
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
      backend.fatal_message(e.what());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quizladder: %s\n", e.what());
    return 1;
  }
}

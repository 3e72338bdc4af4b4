// quizladder: the game. Options: --windowed, --trace, --help, --version.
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
      "Usage: quizladder [--windowed] [--trace]\n"
      "A quiz game: climb sixteen questions to the top prize.\n\n"
      "  --windowed  play in a 640 x 480 window instead of full screen\n"
      "  --trace     print each screen change, step and media call on standard error\n"
      "  --help      show this help\n"
      "  --version   show the version");
}

}  // namespace

int main(int argc, char** argv) {
  ql::AppOptions options;
  ql::SdlOptions sdl;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--windowed") {
      sdl.windowed = true;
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

// Frame time of the real backend with the question screen on show, for the software and the
// accelerated renderer at scale 1 and 4. Run under Xvfb with a screen that holds the 4 x screen:
//   tests/with_display.sh --screen 2560x1920x24 bench/display_bench game
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app.h"
#include "platform/sdl_backend.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Figures {
  bool measured = false;
  int scale = 0;
  std::string renderer;
  double median_ms = 0, worst_ms = 0;
};

Figures measure(const fs::path& game, ql::RendererChoice renderer, int scale) {
  ql::SystemClock clock;
  ql::AssetIndex assets(game);
  ql::Random rng{1};
  ql::SdlBackend backend(clock, assets, ql::SdlOptions{false, game / "fonts", scale, renderer});
  ql::App app(ql::AppOptions{game, ql::screen::TJOGO, false}, clock, backend, assets, rng);
  app.start();
  for (int i = 0; i < 10; ++i) app.present();  // pictures and captions loaded and cached
  std::vector<double> ms;
  for (int i = 0; i < 200; ++i) {
    const auto t0 = Clock::now();
    app.present();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {true, backend.placement().scale, backend.renderer_name(), ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: display_bench GAME_FOLDER (under Xvfb, 2560x1920 or larger)\n");
    return 2;
  }
  const fs::path game = fs::absolute(argv[1]);
  bool all = true;
  for (const auto& [renderer, name] : {std::pair{ql::RendererChoice::Software, "software"},
                                       std::pair{ql::RendererChoice::Accelerated, "accelerated"}}) {
    for (const int scale : {1, 4}) {
      Figures f;
      try {
        f = measure(game, renderer, scale);
      } catch (const std::exception& e) {
        std::printf("%-11s scale %d: cannot measure: %s\n", name, scale, e.what());
        all = false;
        continue;
      }
      if (f.scale != scale) {
        std::printf("%-11s scale %d: cannot measure: the display holds only scale %d\n", name, scale, f.scale);
        all = false;
        continue;
      }
      std::printf("%-11s scale %d (%s): frame %.2f ms median, %.2f ms worst of 200\n", name, scale, f.renderer.c_str(),
                  f.median_ms, f.worst_ms);
    }
  }
  return all ? 0 : 1;
}

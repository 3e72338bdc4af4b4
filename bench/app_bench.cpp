// Figures for the whole game. Run under Xvfb (xvfb-run -a -s "-screen 0 1024x768x24") with
// SDL_AUDIODRIVER=dummy, giving the game folder:
//   app_bench startup GAME   start-up to the first presented frame, beside a minimal SDL program
//   app_bench idle GAME      CPU seconds per wall second while a screen waits on a 30-second step
//   app_bench change GAME    from the step that shows the question screen to its first frame
//   app_bench climb GAME     whole sixteen-question climbs per second, headless, virtual clock;
//                            then the peak memory of one climb drawn on the real backend
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app.h"
#include "bank/drawing.h"
#include "driver.h"
#include "platform/sdl_backend.h"
#include "game/new_game.h"
#include "shell/scheduler.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The real game on the real backend and clock, opening on `first`.
struct RealGame {
  RealGame(const fs::path& game, std::string first)
      : assets(game),
        backend(clock, assets, ql::SdlOptions{false, game / "fonts"}),
        app(ql::AppOptions{game, std::move(first), false}, clock, backend, assets, rng) {}
  ql::SystemClock clock;
  ql::AssetIndex assets;
  ql::Random rng{1};
  ql::SdlBackend backend;
  ql::App app;
};

// --- start-up: children that report the moment their first frame is on the screen.
int child_minimal() {
  // The same window and renderer as the game's backend.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_DisplayMode mode;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    std::fprintf(stderr, "app_bench: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow("minimal", 0, 0, mode.w, mode.h, SDL_WINDOW_BORDERLESS);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!r) {
    std::fprintf(stderr, "app_bench: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::puts("presented");
  std::fflush(stdout);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

int child_game(const fs::path& game) {
  try {
    RealGame g(game, "TELAPRI");
    g.app.start();
    g.app.present();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "app_bench: the game did not start: %s\n", e.what());
    return 1;
  }
  std::puts("presented");
  std::fflush(stdout);
  return 0;
}

// Milliseconds from starting the child to its first frame; nothing when it never showed one.
std::optional<double> time_child(const char* self, const std::vector<std::string>& args) {
  int fd[2];
  if (pipe(fd) != 0) return std::nullopt;
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], 1);
    close(fd[0]);
    std::vector<char*> argv{const_cast<char*>(self)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(self, argv.data());
    _exit(127);
  }
  close(fd[1]);
  char buf[64];
  const ssize_t n = read(fd[0], buf, sizeof buf);
  const double ms = ms_since(t0);
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const bool presented = n > 0 && std::string_view(buf, static_cast<std::size_t>(n)).rfind("presented", 0) == 0;
  if (!presented || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return ms;
}

int bench_startup(const char* self, const fs::path& game) {
  std::vector<double> game_ms, minimal_ms;
  for (int i = 0; i < 10; ++i) {
    const auto g = time_child(self, {"child-game", game.string()});
    const auto mi = time_child(self, {"child-minimal"});
    if (!g || !mi) {
      std::fprintf(stderr, "app_bench: no start-up figure: the %s did not show its first frame\n",
                   g ? "minimal SDL program" : "game");
      return 1;
    }
    game_ms.push_back(*g);
    minimal_ms.push_back(*mi);
  }
  const double g = median(game_ms), mi = median(minimal_ms);
  std::printf("start-up to first frame, median of 10: game %.1f ms, minimal SDL program %.1f ms, ratio %.2f "
              "(target 1.5 or less)\n", g, mi, g / mi);
  return 0;
}

// --- idle: the real loop on a screen whose only work is a 30-second step.
class Waiting final : public ql::Screen {
 public:
  explicit Waiting(ql::Context& ctx) : Screen(ctx, "WAITING") { hold_timers({&timergeral_}); }
  void on_activate() override { ql::schedule_step(m, ctx.clock, "END", 30); }
  void on_timer(ql::Timer&) override {
    if (ql::step_is_due(m, ctx.clock, false)) ctx.frame.end_program();
  }
  std::optional<int64_t> next_wake() const override { return ql::step_due_ms(m, ctx.clock, false); }

 private:
  ql::Timer timergeral_;  // TIMERGERAL
};

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int bench_idle(const fs::path& game) {
  RealGame g(game, "WAITING");
  ql::App& app = g.app;
  app.frame().register_screen("WAITING", [](ql::Context& c) { return std::make_unique<Waiting>(c); });
  const double cpu0 = cpu_seconds();
  const auto t0 = Clock::now();
  app.run();
  const double wall = ms_since(t0) / 1000, cpu = cpu_seconds() - cpu0;
  std::printf("idle on a 30-second step: %.4f CPU seconds per wall second (%.3f s over %.1f s; target 0.01 or less)\n",
              cpu / wall, cpu, wall);
  return 0;
}

// A new game by PLAYER, as the name entry would start it.
void new_game(ql::Module1& m) {
  ql::start_new_game(m);
  m.player_name = m.typed_name = "PLAYER";
}

// --- screen change: the hand-over step's show of TJOGO to its first presented frame.
int bench_change(const fs::path& game) {
  RealGame g(game, "TELAPRI");
  ql::App& app = g.app;
  ql::Random& rng = g.rng;
  app.start();
  ql::Module1& m = app.module();
  std::vector<double> times;
  ql::FreshQuestions fresh;
  for (int i = 0; i < 50; ++i) {
    new_game(m);
    app.frame().show("VALENDO");
    app.frame().apply_pending();
    m.level = static_cast<int16_t>(i % 16);
    ql::draw_question(m, fresh, rng);
    const auto t0 = Clock::now();
    app.frame().show("TJOGO");
    app.frame().unload("VALENDO");
    app.frame().apply_pending();
    app.present();
    times.push_back(ms_since(t0));
    app.frame().unload("TJOGO");
    app.frame().apply_pending();
  }
  std::printf("screen change to the question screen, median of 50: %.2f ms (first %.2f ms; target 16 ms or less)\n",
              median(times), times.front());
  return 0;
}

// --- climbs: always the right answer, on the virtual clock.
bool climb(ql::Driver& d, bool draw) {
  d.backend().clear_calls();  // the headless backend's log of media calls is for tests
  new_game(d.m());
  d.show("VALENDO");
  for (int q = 0; q < 16; ++q) {
    if (!d.advance_until_screen("TJOGO", 20'000)) return false;
    if (draw) d.app().present();
    const int right = std::stoi(d.m().correct_answer);
    if (d.m().answer_text[1].rfind("BT", 0) == 0)
      d.click("Image" + std::to_string(right));
    else
      d.click("resposta", right - 1);
    d.click("escolha", 0);
    if (draw) d.app().present();
    d.advance(6000);
  }
  if (!d.advance_until_screen("TELAPRI", 30'000)) return false;
  return d.m().prize_final == 1000000;
}

int bench_climb(const fs::path& game) {
  // On a copy of the game folder in memory (tmpfs where there is one): the figure is the game's
  // own work, not the disk's flushes, and the real scoreboard is left alone.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string tmpl = (base / "quizladder-bench-XXXXXX").string();
  const fs::path dir = mkdtemp(tmpl.data());
  for (const auto& e : fs::directory_iterator(game))
    if (e.path().filename() != "narration") fs::copy(e.path(), dir / e.path().filename(), fs::copy_options::recursive);
  // The peak memory of a climb drawn on the real backend, in a process of its own.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    ql::VirtualClock clock;
    ql::AssetIndex assets(dir);
    ql::SdlBackend backend(clock, assets, ql::SdlOptions{false, dir / "fonts"});
    ql::Driver d({.game_dir = dir, .first_screen = "TELAPRI", .backend = &backend});
    d.start();
    _exit(climb(d, true) ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "app_bench: no peak memory figure: the climb drawn on the real backend failed\n");
    fs::remove_all(dir);
    return 1;
  }
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  std::printf("peak memory of a climb drawn on the real backend: %.1f MB (target 150 MB or less)\n",
              u.ru_maxrss / 1024.0);
  int games = 0;
  {
    ql::Driver d({.game_dir = dir, .first_screen = "TELAPRI"});
    d.start();
    const auto t0 = Clock::now();
    while (ms_since(t0) < 5000) {
      if (!climb(d, false)) {
        std::fprintf(stderr, "app_bench: no climb figure: a climb did not reach the top prize\n");
        fs::remove_all(dir);
        return 1;
      }
      // The scoreboard screen keeps the ten best rows; until it exists, thousands of games
      // would grow the table without end.
      if (++games % 100 == 0)
        d.m().param_db->exec(
            "DELETE FROM PLACAR WHERE rowid NOT IN (SELECT rowid FROM PLACAR ORDER BY PONTOS DESC LIMIT 10)");
    }
    std::printf("headless climbs of sixteen questions: %.0f games per second (target 1,000 or more)\n",
                games / (ms_since(t0) / 1000));
  }
  fs::remove_all(dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "child-minimal") == 0) return child_minimal();
  if (argc >= 3 && std::strcmp(argv[1], "child-game") == 0) return child_game(argv[2]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: app_bench startup|idle|change|climb GAME_FOLDER\n");
    return 2;
  }
  const std::string what = argv[1];
  const fs::path game = argv[2];
  std::error_code ec;
  if (!fs::is_regular_file(game / "VESKAR.OCX", ec)) {
    std::fprintf(stderr, "app_bench: %s is not a game folder (it has no VESKAR.OCX)\n", game.c_str());
    return 1;
  }
  try {
    if (what == "startup") return bench_startup("/proc/self/exe", game);
    if (what == "idle") return bench_idle(game);
    if (what == "change") return bench_change(game);
    if (what == "climb") return bench_climb(game);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "app_bench: no %s figure: %s\n", what.c_str(), e.what());
    return 1;
  }
  std::fprintf(stderr, "unknown benchmark %s\n", what.c_str());
  return 2;
}

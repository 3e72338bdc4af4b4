// app_bench GAME_FOLDER: the whole game's figures in one table, each beside its target and the
// reference it is measured against in the same run. Run it on a display (tests/with_display.sh)
// with SDL_AUDIODRIVER=dummy; ./quiz.sh bench does both. It plays on a copy of the game folder
// in memory, so the game folder is left as it was and the figures are the game's own work, not
// the disk's flushes. Each measure on the real backend runs in a process of its own, as a
// player's game would.
//
// A measure that cannot be taken is said on standard error and in the table, and the program
// exits 1; a missed target is only printed.
#include <SDL.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app.h"
#include "driver.h"
#include "game/new_game.h"
#include "pack_maker.h"
#include "platform/sdl_backend.h"
#include "platform/speech.h"
#include "shell/scheduler.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kStartups = 10;     // start-ups of each program, alternated
constexpr int kChanges = 50;      // changes to the question screen
constexpr int kClimbMs = 5000;    // how long headless climbs are counted
constexpr int kIdleSeconds = 20;  // the wait whose CPU is measured
constexpr int kDiskClimbs = 15;   // climbs with the stores on disk
constexpr int kRounds = 3;        // rounds of the menu's ways in the whole game

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The machine's clock, which a bench may move on past a screen's wait instead of sleeping
// through it: the screen finds its step due as if the seconds had gone by.
class SkippingClock final : public ql::Clock {
 public:
  ql::TimeOfDay local_time() const override { return real_.local_time(); }
  int64_t monotonic_ms() const override { return real_.monotonic_ms() + skipped_ms_; }
  void skip(int64_t ms) { skipped_ms_ += ms; }

 private:
  ql::SystemClock real_;
  int64_t skipped_ms_ = 0;
};

// The driver's virtual clock, for a real backend made before the driver: the backend's videos,
// effects and sound device then keep the game's time.
class DriverTime final : public ql::Clock {
 public:
  void follow(const ql::Clock& clock) { clock_ = &clock; }
  ql::TimeOfDay local_time() const override { return clock_ ? clock_->local_time() : ql::TimeOfDay{}; }
  int64_t monotonic_ms() const override { return clock_ ? clock_->monotonic_ms() : 0; }

 private:
  const ql::Clock* clock_ = nullptr;
};

// The real game on the real backend and clock, opening on `first`.
struct RealGame {
  RealGame(const fs::path& game, ql::ScreenName first)
      : assets(game),
        backend(clock, assets, ql::SdlOptions{false, game / "fonts"}),
        app(ql::AppOptions{game, first, false}, clock, backend, assets, rng) {}
  SkippingClock clock;
  ql::AssetIndex assets;
  ql::Random rng{1};
  ql::SdlBackend backend;
  ql::App app;
};

// A game driven on the real backend and the driver's virtual clock, opening on `first`.
struct DrivenGame {
  DrivenGame(const fs::path& game, std::string first)
      : assets(game),
        backend(clock, assets, ql::SdlOptions{false, game / "fonts"}),
        d({.game_dir = game, .first_screen = std::move(first), .backend = &backend}) {
    clock.follow(d.clock());
  }
  DriverTime clock;
  ql::AssetIndex assets;
  ql::SdlBackend backend;
  ql::Driver d;
};

// A new game by PLAYER, as the name entry would start it.
void new_game(ql::Module1& m) {
  ql::start_new_game(m);
  m.player_name = m.typed_name = "PLAYER";
}

// ---------------------------------------------------------------------------------------------
// The children: each prints its figures on one line of standard output.

// A minimal SDL program: the same kind of window and renderer as the game's backend, one black
// frame. The reference for start-up time and for memory.
int child_minimal() {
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

// The game's start-up to its first frame of the main menu.
int child_startup(const fs::path& game) {
  RealGame g(game, ql::screen::TELAPRI);
  g.app.start();
  g.app.present();
  std::puts("presented");
  std::fflush(stdout);
  return 0;
}

// The prize screen's pending step made due now, as the clock would after its wait, and run as
// the game's loop runs it: the tick, then the frame.
void pass_the_wait(RealGame& g) {
  const auto due = ql::step_due_ms(g.app.module(), g.clock, false);
  if (!due) throw std::runtime_error("the prize screen has no step pending");
  g.clock.skip(std::max<int64_t>(0, *due - g.clock.monotonic_ms()));
  g.app.turn(std::nullopt);
  g.app.present();
}

// From the step that shows the question screen to its first frame: the first change of the run
// and the median of all. Before each, the prize screen runs as in a game: its first step draws
// the question and announces it, and the game waits for the player through the level's wait,
// while the backend prepares what the question screen needs.
int child_change(const fs::path& game) {
  RealGame g(game, ql::screen::TELAPRI);
  ql::App& app = g.app;
  app.start();
  app.present();
  // The loop waits for input right after the first frame: the window's first events are handled
  // there (the window's drawing surface is made anew then), long before any question.
  while (g.backend.wait_input(0)) {
  }
  ql::Module1& m = app.module();
  std::vector<double> times;
  for (int i = 0; i < kChanges; ++i) {
    new_game(m);
    m.climb.level = static_cast<int16_t>(i % 16);
    app.frame().show(ql::screen::VALENDO);
    app.frame().unload("TELAPRI");
    app.frame().apply_pending();
    app.present();
    pass_the_wait(g);  // the question is drawn and announced
    if (app.frame().active()->name() != "VALENDO") throw std::runtime_error("no question was drawn");
    // The loop's waits for input through the level's wait, until the backend has prepared all.
    while (g.backend.preparing()) g.backend.wait_input(1);
    const auto t0 = Clock::now();
    pass_the_wait(g);  // the question screen comes
    times.push_back(ms_since(t0));
    if (app.frame().active()->name() != "TJOGO") throw std::runtime_error("the question screen did not come");
    app.frame().show(ql::screen::TELAPRI);
    app.frame().unload("TJOGO");
    app.frame().apply_pending();
  }
  std::printf("%.3f %.3f\n", times.front(), median(times));
  return 0;
}

// Always the right answer, on the virtual clock; drawn when `draw`.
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
  return d.m().climb.prize_final == 1000000;
}

// One climb drawn on the real backend: its process's peak memory is the figure.
int child_climb(const fs::path& game) {
  DrivenGame game_on_screen(game, "TELAPRI");
  ql::Driver& d = game_on_screen.d;
  d.start();
  if (!climb(d, true)) {
    std::fprintf(stderr, "app_bench: the climb drawn on the real backend did not reach the top prize\n");
    return 1;
  }
  std::puts("climbed");
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Every screen change of a whole game, on the real backend and a virtual clock, run as the game's
// loop runs it: a turn, then the frame; between turns the backend has the wait's time to
// prepare what is coming (up to the wait on the virtual clock, in real time).
class WholeGame {
 public:
  WholeGame(ql::Driver& d, ql::SdlBackend& backend) : d_(d), backend_(backend) {}

  // Runs due turns until `name` is on show (or, `leaving`, until it is not).
  void until(std::string_view name, bool leaving = false, int64_t max_ms = 60'000) {
    const int64_t end = d_.clock().monotonic_ms() + max_ms;
    while ((d_.active_name() == name) == leaving) {
      const auto wake = d_.app().next_wake();
      if (!wake || *wake > end || d_.frame().ended())
        throw std::runtime_error("the game did not come to " + std::string(name) + " from " + d_.active_name());
      wait_to(*wake);
      turn([&] { d_.app().turn(std::nullopt); });
    }
  }
  // Lets the game run for ms on its clock.
  void run_for(int64_t ms) {
    const int64_t end = d_.clock().monotonic_ms() + ms;
    while (!d_.frame().ended()) {
      const auto wake = d_.app().next_wake();
      if (!wake || *wake > end) break;
      wait_to(*wake);
      turn([&] { d_.app().turn(std::nullopt); });
    }
    wait_to(end);
  }
  // A click on a control of the screen on show: the press and the release, each a turn.
  void click(std::string_view name, int index = -1) {
    const ql::Control& c = d_.active()->ctl(name, index);
    const int x = c.rect.x + c.rect.w / 2, y = c.rect.y + c.rect.h / 2;
    turn([&] { d_.mouse_down_at(x, y); });
    turn([&] { d_.input(ql::Input{ql::InputKind::MouseUp, x, y}); });
  }
  void key(ql::KeyCode k) {
    turn([&] { d_.press_key(k); });
  }
  void letter(char c) {
    turn([&] { d_.press_letter(c); });
  }
  // Until the program ends: the farewell's own wait.
  void to_the_end() {
    while (!d_.frame().ended()) {
      const auto wake = d_.app().next_wake();
      if (!wake) throw std::runtime_error("the farewell did not end the program");
      wait_to(*wake);
      turn([&] { d_.app().turn(std::nullopt); });
    }
  }

  // The changes by "FROM to TO", in milliseconds, in the order they came.
  const std::map<std::string, std::vector<double>>& changes() const { return changes_; }

 private:
  // The clock moved on to `when`; the backend prepares in the meantime, as long as the wait
  // lasts, and the speech engine makes what it was asked for.
  void wait_to(int64_t when) {
    const int64_t gap = std::max<int64_t>(0, when - d_.clock().monotonic_ms());
    const auto until = Clock::now() + std::chrono::milliseconds(gap);
    while (backend_.preparing() && Clock::now() < until) backend_.wait_input(1);
    while (backend_.wait_input(0)) {
    }
    d_.app().speech().settle();
    // Time passes between two turns, as it does for the game's loop.
    d_.clock().set_monotonic(std::max(when, d_.clock().monotonic_ms() + 1));
  }
  void turn(const std::function<void()>& what) {
    const std::string before = d_.active_name();
    const auto t0 = Clock::now();
    what();
    if (d_.frame().ended()) return;
    d_.app().present();
    const double ms = ms_since(t0);
    const std::string after = d_.active_name();
    if (after != before) changes_[before + " to " + after].push_back(ms);
  }

  ql::Driver& d_;
  ql::SdlBackend& backend_;
  std::map<std::string, std::vector<double>> changes_;
};

// A game from the menu: name entry, scoreboard, then the questions answered right up to
// `rights`, and a wrong one after (none after the last).
void play_game(WholeGame& g, ql::Driver& d, int rights) {
  g.click("JOGAR");
  g.until("NOMES");
  for (char c : std::string("PLAYER")) g.letter(c);
  g.click("ENTRAR");
  g.until("PLACAR");
  g.click("ENTRAR");
  for (int q = 0; q <= rights && q < 16; ++q) {
    g.until("TJOGO");
    int k = std::stoi(d.m().correct_answer);
    if (q == rights) k = k % 4 + 1;
    if (d.m().answer_text[1].rfind("BT", 0) == 0)
      g.click("Image" + std::to_string(k));
    else
      g.click("resposta", k - 1);
    g.click("escolha", 0);
    g.until("TJOGO", true);
  }
  g.until("QTGANHOU");
  g.until("TELAPRI");
}

// The whole way, from the opening to the farewell: the rules, the statistics, and games that
// end on a wrong answer, early and late, and at the top prize. Prints the slowest change the
// first time it came and the slowest change once warm (the median of its later comings),
// each with its name.
int child_screens(const fs::path& game) {
  DrivenGame game_on_screen(game, "APRES");
  ql::Driver& d = game_on_screen.d;
  WholeGame g(d, game_on_screen.backend);
  d.start();
  d.app().present();
  // The opening, cut short after a while by a key, as a player may.
  g.run_for(1000);
  g.key(ql::KeyCode::Enter);
  g.until("TELAPRI");
  for (int round = 0; round < kRounds; ++round) {
    g.click("REGRAS");
    g.until("TREGRAS");
    g.click("botao", 2);
    g.click("botao", 0);
    g.until("TELAPRI");
    g.click("ESTAT");
    g.until("ESTAT");
    g.click("VOLTAR");
    g.until("TELAPRI");
    play_game(g, d, 0);
    play_game(g, d, 7);
    play_game(g, d, 16);
  }
  g.click("SAIR");
  g.until("FRMFIM");
  g.to_the_end();

  std::string first_name, warm_name;
  double first = -1, warm = -1;
  for (const auto& [name, ms] : g.changes()) {
    if (ms.front() > first) first = ms.front(), first_name = name;
    if (ms.size() < 2) continue;
    const double later = median(std::vector<double>(ms.begin() + 1, ms.end()));
    if (later > warm) warm = later, warm_name = name + " (median of " + std::to_string(ms.size() - 1) + ")";
  }
  std::printf("%.3f %.3f %zu\n%s\n%s\n", first, warm, g.changes().size(), first_name.c_str(), warm_name.c_str());
  return 0;
}

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Where the waiting began, in processor and wall time.
constexpr ql::ScreenName kWaitingScreen{"WAITING"};

struct WaitStart {
  bool taken = false;
  double cpu = 0;
  Clock::time_point wall;
};

// A screen whose only work is one long step: the loop must sleep through it. It comes with a
// click, as the game's screens do, so the sound device is opened; a first short step lets the
// screen's coming (its first frames, the click) pass before the long one is measured.
class Waiting final : public ql::Screen {
 public:
  Waiting(ql::Context& ctx, WaitStart& start) : Screen(ctx, kWaitingScreen), start_(start) {
    hold_timers({&timergeral_});
  }
  void on_activate() override {
    click_sound();
    ql::schedule_step(m, ctx.clock, "COME", 1);
  }
  void on_timer(ql::Timer&) override {
    if (!ql::step_is_due(m, ctx.clock, false)) return;
    if (m.step_name == "COME") {
      ql::schedule_step(m, ctx.clock, "END", kIdleSeconds);
      waiting_ = true;
    } else {
      ctx.frame.end_program();
    }
  }
  // The loop asks when to wake before each wait: the first time after the short step, the long
  // wait begins.
  std::optional<int64_t> next_wake() const override {
    if (waiting_ && !start_.taken) start_ = {true, cpu_seconds(), Clock::now()};
    return ql::step_due_ms(m, ctx.clock, false);
  }

 private:
  WaitStart& start_;
  bool waiting_ = false;
  ql::Timer timergeral_;  // TIMERGERAL
};

int child_idle(const fs::path& game) {
  RealGame g(game, kWaitingScreen);
  WaitStart start;
  g.app.frame().register_screen(kWaitingScreen,
                                [&start](ql::Context& c) { return std::make_unique<Waiting>(c, start); });
  g.app.run();
  std::printf("%.6f\n", (cpu_seconds() - start.cpu) / (ms_since(start.wall) / 1000));
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The parent: runs the children and makes the table.

struct ChildResult {
  bool ok = false;
  std::string out;           // what the child printed
  double first_line_ms = 0;  // from the start to its first output
  double peak_mb = 0;        // its peak resident memory
};

ChildResult run_child(const std::vector<std::string>& args) {
  ChildResult r;
  int fd[2];
  if (pipe(fd) != 0) return r;
  std::fflush(stdout);
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    dup2(fd[1], 1);
    close(fd[0]);
    std::vector<char*> argv{const_cast<char*>("/proc/self/exe")};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fd[1]);
  char buf[256];
  ssize_t n;
  while ((n = read(fd[0], buf, sizeof buf)) > 0) {
    if (r.out.empty()) r.first_line_ms = ms_since(t0);
    r.out.append(buf, static_cast<std::size_t>(n));
  }
  close(fd[0]);
  int status = 0;
  rusage u{};
  wait4(pid, &status, 0, &u);
  r.peak_mb = u.ru_maxrss / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !r.out.empty();
  return r;
}

struct Row {
  std::string measure;
  std::optional<double> figure;  // nothing: not measured
  std::string unit;
  double target;
  bool at_most;  // the target is a ceiling (else a floor)
  std::string reference;
  std::string why;  // why there is no figure
};

std::string format(const char* fmt, double a, double b = 0) {
  char text[256];
  std::snprintf(text, sizeof text, fmt, a, b);
  return text;
}

std::string figure_text(double v) { return format(v >= 100 ? "%.0f" : v >= 0.1 ? "%.2f" : "%.5f", v); }

void print_table(const std::vector<Row>& rows) {
  std::printf("%-48s %-14s %-16s %-8s %s\n", "measure", "figure", "target", "met", "reference (same run)");
  for (const Row& r : rows) {
    const std::string target = (r.at_most ? "<= " : ">= ") + figure_text(r.target) + " " + r.unit;
    if (!r.figure) {
      std::printf("%-48s %-14s %-16s %-8s %s\n", r.measure.c_str(), "no figure", target.c_str(), "-", r.why.c_str());
      continue;
    }
    const bool met = r.at_most ? *r.figure <= r.target : *r.figure >= r.target;
    const std::string figure = figure_text(*r.figure) + " " + r.unit;
    std::printf("%-48s %-14s %-16s %-8s %s\n", r.measure.c_str(), figure.c_str(), target.c_str(),
                met ? "yes" : "MISSED", r.reference.c_str());
  }
}

// The game folder copied where the bench may write it, in a new folder in `base`.
struct GameCopy {
  GameCopy(const fs::path& game, const fs::path& base) {
    std::string tmpl = (base / "quizladder-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder in " + base.string());
    dir = tmpl;
    fs::copy(game, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  ~GameCopy() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

// Transactions committed by every SQLite connection this process opens once counting is on: a
// hook each connection gets as it opens (SQLite calls it only for transactions that wrote).
int64_t& commits() {
  static int64_t count = 0;
  return count;
}
int count_commit(void*) {
  ++commits();
  return 0;
}
int hook_commits(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(db, count_commit, nullptr);
  return SQLITE_OK;
}

// The floor of committed transactions: each a small write committed on its own, durable as the
// game's stores are (write-ahead log, a full sync at each commit), on a file of its own.
class Floor {
 public:
  explicit Floor(const fs::path& file) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open(file.c_str(), &db);
    db_.reset(db);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE t (n INTEGER)", nullptr,
                     nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?1)", -1, &insert_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("floor: ") + sqlite3_errmsg(db));
  }
  ~Floor() { sqlite3_finalize(insert_); }
  // Milliseconds for `count` transactions.
  double commit(int64_t count) {
    const auto t0 = Clock::now();
    for (int64_t i = 0; i < count; ++i) {
      sqlite3_bind_int64(insert_, 1, i);
      if (sqlite3_step(insert_) != SQLITE_DONE)
        throw std::runtime_error(std::string("floor: ") + sqlite3_errmsg(db_.get()));
      sqlite3_reset(insert_);
    }
    return ms_since(t0);
  }

 private:
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, sqlite3_close};
  sqlite3_stmt* insert_ = nullptr;
};

int bench(const fs::path& game) {
  const GameCopy copy(game, fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
  const std::string dir = copy.dir.string();
  std::vector<Row> rows;
  auto fail = [](Row r, std::string why) {
    std::fprintf(stderr, "app_bench: no figure for %s: %s\n", r.measure.c_str(), why.c_str());
    r.why = std::move(why);
    return r;
  };

  // Start-up, and the minimal program's memory for the memory row.
  std::vector<double> game_ms, minimal_ms, minimal_mb;
  Row startup{"start-up to first frame / minimal SDL program", {}, "x", 1.15, true};
  for (int i = 0; i < kStartups; ++i) {
    const auto g = run_child({"child-startup", dir});
    const auto mi = run_child({"child-minimal"});
    if (!g.ok || !mi.ok) {
      startup = fail(startup, std::string("the ") + (g.ok ? "minimal SDL program" : "game") + " showed no first frame");
      break;
    }
    game_ms.push_back(g.first_line_ms);
    minimal_ms.push_back(mi.first_line_ms);
    minimal_mb.push_back(mi.peak_mb);
  }
  if (game_ms.size() == kStartups) {
    startup.figure = median(game_ms) / median(minimal_ms);
    startup.reference =
        format("minimal SDL program %.1f ms, game %.1f ms (medians of 10)", median(minimal_ms), median(game_ms));
  }
  rows.push_back(startup);

  // Changes to the question screen.
  Row warm{"screen change to the question screen, warm", {}, "ms", 2, true, "median of 50"};
  Row first{"screen change to the question screen, first", {}, "ms", 16, true, "the first of the run"};
  const auto change = run_child({"child-change", dir});
  double first_ms = 0, warm_ms = 0;
  if (change.ok && std::sscanf(change.out.c_str(), "%lf %lf", &first_ms, &warm_ms) == 2) {
    warm.figure = warm_ms;
    first.figure = first_ms;
  } else {
    warm = fail(warm, "the changes did not run");
    first = fail(first, "the changes did not run");
  }
  rows.push_back(warm);
  rows.push_back(first);

  // Every screen change of a whole game: the slowest.
  Row all_warm{"slowest screen change of a whole game, warm", {}, "ms", 2, true};
  Row all_first{"slowest screen change of a whole game, first", {}, "ms", 16, true};
  // Its games mark questions asked and store rows: on a copy of its own, the rows after it
  // start from the game folder as it was made.
  const GameCopy whole_copy(game, copy.dir.parent_path());
  const auto whole = run_child({"child-screens", whole_copy.dir.string()});
  double whole_first = 0, whole_warm = 0;
  std::size_t kinds = 0;
  char first_name[128] = "", warm_name[128] = "";
  if (whole.ok && std::sscanf(whole.out.c_str(), "%lf %lf %zu\n%127[^\n]\n%127[^\n]", &whole_first, &whole_warm, &kinds,
                              first_name, warm_name) == 5) {
    all_warm.figure = whole_warm;
    all_warm.reference = warm_name;
    all_first.figure = whole_first;
    all_first.reference = first_name + format(" (of %.0f kinds of change)", static_cast<double>(kinds));
  } else {
    all_warm = fail(all_warm, "the whole game did not run");
    all_first = fail(all_first, "the whole game did not run");
  }
  rows.push_back(all_warm);
  rows.push_back(all_first);

  // Headless climbs, in this process: the game's logic alone, its voices off (speaking has a row
  // of its own below).
  Row climbs{"headless sixteen-question climbs", {}, "/s", 1000, false, "virtual clock, stores in memory, no voices"};
  try {
    // An empty folder for espeak-ng's data: the engine does not start (a folder that does not
    // exist would send espeak-ng to the system's data).
    fs::create_directories(copy.dir / "no-speech-data");
    ql::Driver d({.game_dir = copy.dir, .first_screen = "TELAPRI", .speech_data = copy.dir / "no-speech-data"});
    d.start();
    int games = 0;
    const auto t0 = Clock::now();
    bool ok = true;
    while (ok && ms_since(t0) < kClimbMs) {
      ok = climb(d, false);
      ++games;
    }
    if (ok)
      climbs.figure = games / (ms_since(t0) / 1000);
    else
      climbs = fail(climbs, "a climb did not reach the top prize");
  } catch (const std::exception& e) {
    climbs = fail(climbs, e.what());
  }
  rows.push_back(climbs);

  // Climbs with the stores on the disk the game folder is on, against the same number of
  // committed transactions on that disk with no game around them.
  Row on_disk{"climb, stores on disk / its commits alone", {}, "x", 1.5, true};
  try {
    const GameCopy disk_copy(game, fs::absolute(game).parent_path());
    fs::create_directories(disk_copy.dir / "no-speech-data");
    ql::Driver d(
        {.game_dir = disk_copy.dir, .first_screen = "TELAPRI", .speech_data = disk_copy.dir / "no-speech-data"});
    d.start();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(hook_commits));
    // The connections open before counting began are hooked too.
    for (ql::Store* store : {d.m().question_db.get(), d.m().param_db.get()})
      if (store) sqlite3_commit_hook(store->handle(), count_commit, nullptr);
    // Each climb followed by its floor, so that a disk busier for a while (other programs' writes
    // make a sync wait longer) weighs on both alike; the figure is the median of their ratios.
    Floor floor(disk_copy.dir / "floor.db");
    std::vector<double> climbs_ms, floors_ms, ratios;
    int64_t total = 0;
    for (int i = 0; i < kDiskClimbs; ++i) {
      commits() = 0;
      const auto t0 = Clock::now();
      if (!climb(d, false)) throw std::runtime_error("a climb did not reach the top prize");
      climbs_ms.push_back(ms_since(t0));
      const int64_t count = commits();
      if (count == 0) throw std::runtime_error("a climb committed nothing");
      total += count;
      floors_ms.push_back(floor.commit(count));
      ratios.push_back(climbs_ms.back() / floors_ms.back());
    }
    sqlite3_reset_auto_extension();
    on_disk.figure = median(ratios);
    on_disk.reference =
        format("%.0f commits a climb: %.1f ms, ", static_cast<double>(total) / kDiskClimbs, median(climbs_ms)) +
        format("alone %.1f ms (medians of %.0f)", median(floors_ms), kDiskClimbs);
  } catch (const std::exception& e) {
    on_disk = fail(on_disk, e.what());
  }
  rows.push_back(on_disk);

  // Peak memory of a climb drawn on the real backend.
  Row memory{"peak memory of a climb, real backend / minimal", {}, "x", 1.3, true};
  const auto climbed = run_child({"child-climb", dir});
  if (!climbed.ok) {
    memory = fail(memory, "the climb drawn on the real backend failed");
  } else if (minimal_mb.empty()) {
    memory = fail(memory, "no minimal SDL program ran to compare with");
  } else {
    memory.figure = climbed.peak_mb / median(minimal_mb);
    memory.reference = format("minimal SDL program %.1f MB, climb %.1f MB", median(minimal_mb), climbed.peak_mb);
  }
  rows.push_back(memory);

  // The CPU of a screen waiting on a long step.
  Row idle{"CPU while a screen waits", {}, "s/s", 0.0005, true, format("%.0f-second step, real loop", kIdleSeconds)};
  const auto waited = run_child({"child-idle", dir});
  double cpu = 0;
  if (waited.ok && std::sscanf(waited.out.c_str(), "%lf", &cpu) == 1)
    idle.figure = cpu;
  else
    idle = fail(idle, "the waiting screen did not run");
  rows.push_back(idle);

  // Speaking a question, as the game's speech thread does while the prize screen waits.
  Row speak{"speaking one question", {}, "ms", 100, true, "median of 20, espeak-ng in the game's process"};
  try {
    ql::Speaker speaker;
    speaker.speak(ql::SpeechRequest{"Ready."});  // the engine started
    std::vector<double> ms;
    double seconds = 0;
    for (int i = 0; i < 20; ++i) {
      const auto t0 = Clock::now();
      seconds = speaker
                    .speak(ql::SpeechRequest{"Which planet of the solar system is known as the red planet, number " +
                                             std::to_string(i) + "?"})
                    .seconds();
      ms.push_back(ms_since(t0));
    }
    speak.figure = median(ms);
    speak.reference = format("a %.1f-second question", seconds);
  } catch (const std::exception& e) {
    speak = fail(speak, e.what());
  }
  rows.push_back(speak);

  // A question pack made from a large trivia file.
  Row import{"import of 5,000 Open Trivia DB questions", {}, "s", 10, true, "quizladder-bank import, no sound written"};
  try {
    const fs::path data = copy.dir / "import-bench";
    fs::create_directories(data);
    { std::ofstream(data / "trivia.json") << qltools::made_up_trivia(5000); }
    qltools::PackRequest request;
    request.file = data / "trivia.json";
    request.name = "bench";
    request.data_dir = data;
    request.game_dir = copy.dir;
    ql::Random rng(1);
    const auto t0 = Clock::now();
    const auto report = qltools::make_pack(request, rng);
    import.figure = ms_since(t0) / 1000;
    import.reference = format("%.0f questions taken in", report.added);
  } catch (const std::exception& e) {
    import = fail(import, e.what());
  }
  rows.push_back(import);

  print_table(rows);
  return std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.figure.has_value(); }) ? 0 : 1;
}

int child(std::string_view what, const fs::path& game) {
  try {
    if (what == "child-startup") return child_startup(game);
    if (what == "child-change") return child_change(game);
    if (what == "child-climb") return child_climb(game);
    if (what == "child-screens") return child_screens(game);
    if (what == "child-idle") return child_idle(game);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "app_bench: %s: %s\n", std::string(what).c_str(), e.what());
    return 1;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "child-minimal") == 0) return child_minimal();
  if (argc >= 3 && std::strncmp(argv[1], "child-", 6) == 0) return child(argv[1], argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: app_bench GAME_FOLDER\n");
    return 2;
  }
  const fs::path game = argv[1];
  std::error_code ec;
  if (!fs::is_regular_file(game / "VESKAR.OCX", ec)) {
    std::fprintf(stderr, "app_bench: %s is not a game folder (it has no VESKAR.OCX)\n", game.c_str());
    return 1;
  }
  try {
    return bench(game);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "app_bench: no figures: %s\n", e.what());
    return 1;
  }
}

// Drives a whole game as a player would, on the headless backend and a virtual clock: show a
// screen, click a control, press keys, advance the clock. Every due tick runs in order, so a
// 56-second time-out takes microseconds.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app.h"
#include "platform/headless_backend.h"

namespace ql {

struct DriverOptions {
  std::filesystem::path game_dir;
  std::string first_screen{kFirstScreen.text()};  // a registered screen's name
  TimeOfDay start_time{10, 0, 0, 0};
  uint64_t seed = 1;
  bool trace = false;
  // Another backend to play on (a benchmark on the real one); the headless one by default.
  Backend* backend = nullptr;
  // Another generator for the game's draws (a test that wants given draws); one seeded with
  // `seed` by default.
  Random* random = nullptr;
  // The question pack to play, asked for as --pack asks (unchecked); empty: the one chosen last time.
  std::string pack;
  // Further settings, asked for as the command line asks.
  SettingsChange settings;
  // espeak-ng's data folder; none for the system's. An empty folder: the game has no voices (a
  // folder that does not exist sends espeak-ng to the system's data).
  std::optional<std::filesystem::path> speech_data;
  // The players of a party started at once, as --party starts one.
  std::vector<std::string> party;
};

class Driver {
 public:
  explicit Driver(DriverOptions options);
  ~Driver();

  void start();                      // FUNDOBLK and the start-up sequence
  void show(std::string_view name);  // shows a screen as another screen would
  // Presses and releases the mouse at the centre of a control of the screen on show.
  // True when that control took the click (it was visible, enabled and on top there).
  bool click(std::string_view name, int index = -1);
  void click_at(int x, int y);
  void mouse_down_at(int x, int y);
  void move_mouse(int x, int y);
  void press_letter(char letter);
  void press_backspace();
  // Any key: `number` is the digit or the function key's number.
  void press_key(KeyCode key, int number = 0);
  // Moves the clock on by ms, running every tick that falls due on the way, in order.
  void advance(int64_t ms);
  // Advances in small steps until the named screen is on show or max_ms have passed.
  bool advance_until_screen(std::string_view name, int64_t max_ms);

  Module1& m() { return app_->module(); }
  Frame& frame() { return app_->frame(); }
  Screen* active() { return app_->frame().active(); }
  std::string active_name();
  Screen& screen(std::string_view name);  // a loaded screen; throws when it is not loaded
  HeadlessBackend& backend() { return backend_; }
  VirtualClock& clock() { return clock_; }
  AssetIndex& assets() { return assets_; }
  App& app() { return *app_; }

  // Any input as the backend gives it (a gamepad's key with the pad's id).
  void input(const Input& in);

 private:
  // One turn of the loop once the speech engine has made what it was asked for: on the virtual
  // clock the engine is always done in time, so a game's voices are the same in every run.
  void settled_turn();
  std::string first_screen_;  // the start-up keeps its name for the whole run
  VirtualClock clock_;
  HeadlessBackend backend_;
  AssetIndex assets_;
  Random rng_;
  std::unique_ptr<App> app_;
};

}  // namespace ql

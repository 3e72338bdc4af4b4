// The application: owns the shared record, the frame and the services, registers the screens
// and runs the event loop. The same App runs the real game and the tests' headless games.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/random.h"
#include "shell/context.h"
#include "shell/frame.h"
#include "shell/module1.h"
#include "shell/screen_names.h"
#include "shell/settings.h"

namespace ql {

struct AppOptions {
  std::filesystem::path game_dir;
  // What FUNDOBLK shows first.
  ScreenName first_screen = kFirstScreen;
  bool trace = false;
  // The folder of the two stores the game writes; empty: the game folder.
  std::filesystem::path store_dir;
  // The settings asked for on the command line (the pack to play among them).
  SettingsChange settings;
  // espeak-ng's data folder; none for the system's. An empty folder: the game has no voices (a
  // folder that does not exist sends espeak-ng to the system's data).
  std::optional<std::filesystem::path> speech_data;
  // The players of a party to start at once (checked names); none: the game starts as usual.
  std::vector<std::string> party;
};

class App {
 public:
  App(AppOptions options, const Clock& clock, Backend& backend, AssetIndex& assets, Random& rng);
  ~App();

  // Shows FUNDOBLK: the start-up sequence runs. Throws FatalError for an unusable bank.
  void start();
  // One turn of the loop: handles the input if any, ticks every timer, applies queued shows
  // and unloads. Returns false once the program has ended.
  bool turn(const std::optional<Input>& input);
  // The loop of the real game: sleeps until the next due timer or an input event.
  int run();
  // Draws the screen on show.
  void present();
  // The next moment a timer (or the backend) needs the loop; nothing when no one does.
  std::optional<int64_t> next_wake() const;

  Module1& module() { return m_; }
  Frame& frame() { return frame_; }
  AssetIndex& assets() { return assets_; }
  Context& context() { return ctx_; }
  Speaker& speech() { return speech_; }

 private:
  // Where the two stores the game writes are kept: the data folder, else the game folder.
  std::filesystem::path store_dir() const {
    return options_.store_dir.empty() ? options_.game_dir : options_.store_dir;
  }

  AppOptions options_;
  const Clock& clock_;
  Backend& backend_;
  Module1 m_;
  AssetIndex& assets_;
  Speaker speech_;
  Trace trace_;
  Frame frame_;
  Context ctx_;
  bool hand_ = false;
  bool notice_on_menu_ = false;         // the store notice has been shown on the main menu
  std::optional<ScreenPoint> pointer_;  // where the mouse pointer last moved to

  // The button under the mouse pointer, which brightens.
  std::optional<Lit> hover_rect() const;

  void open_chosen_pack();
  bool is_mute_key(const Input& in) const;
  void toggle_mute();
};

}  // namespace ql

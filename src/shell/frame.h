// The screen frame: screens by name, showing and unloading (queued and applied between
// events), the active screen, timers, input routing and the hand pointer.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/context.h"
#include "shell/focus.h"
#include "shell/screen.h"
#include "shell/screen_names.h"

namespace ql {

class Frame {
 public:
  using Factory = std::function<std::unique_ptr<Screen>(Context&)>;

  explicit Frame(Context& ctx) : ctx_(ctx) {}
  ~Frame();

  void register_screen(ScreenName name, Factory factory);
  // Which screen shows for each thing that may happen next (a row for every Next).
  void set_next_screens(std::span<const NextScreen> table) { next_screens_ = table; }
  ScreenName next_screen(Next next) const;
  std::vector<std::string> registered() const;
  // A screen as it is built, in its designed state, neither loaded nor shown (for checks of
  // its layout).
  std::unique_ptr<Screen> build(std::string_view name) const;

  // Queued; applied by apply_pending. A screen not built yet is reported on standard error.
  void show(ScreenName name);
  void unload(std::string_view name);
  // Applies queued shows and unloads in order, with their load and activation events.
  void apply_pending();

  // The screen on show; nullptr while only the backdrop is.
  Screen* active() const { return active_; }
  Screen* find(std::string_view name) const;
  bool is_loaded(std::string_view name) const { return find(name) != nullptr; }

  // Every enabled timer of every loaded screen ticks once, in load order.
  void tick();
  // A click or key is about to be handled: the steps earlier input started run first, without
  // waiting out their short pause, so quick clicks and keys keep their order and none is lost.
  void run_steps_before_input();
  bool input_waiting() const { return input_waiting_; }
  // The mute came on: every player of every loaded screen stops what it plays.
  void stop_players();
  // The earliest moment any loaded screen has timer work; nothing when none has.
  std::optional<int64_t> next_wake() const;
  // Mouse and keys go to the active screen; clicks to its topmost visible, enabled control.
  void dispatch(const Input& input);
  // Whether the hand pointer belongs over (x, y) of the active screen.
  bool hand_at(int x, int y) const;
  // The topmost visible control of the active screen at (x, y) that takes clicks, if any.
  Control* control_at(int x, int y) const;
  // Where the focus highlight goes on the active screen, while the focus is shown.
  std::optional<Rect> focus_rect() const { return active_ ? focus_.shown(*active_) : std::nullopt; }

  // "end": stops the program once the current event is done.
  void end_program(int code = 0) {
    ended_ = true;
    exit_code_ = code;
  }
  bool ended() const { return ended_; }
  int exit_code() const { return exit_code_; }

 private:
  struct Pending {
    bool show;
    std::string name;
  };
  void do_show(const std::string& name);
  void do_unload(const std::string& name);
  void activate(Screen* s);

  Context& ctx_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::vector<std::unique_ptr<Screen>> loaded_;  // load order
  std::vector<Screen*> zorder_;                  // last is on top
  Screen* active_ = nullptr;
  std::vector<Pending> pending_;
  std::span<const NextScreen> next_screens_;
  Focus focus_;
  Control* pressed_ = nullptr;
  std::string pressed_screen_;
  bool ended_ = false;
  int exit_code_ = 0;
  bool input_waiting_ = false;
};

}  // namespace ql

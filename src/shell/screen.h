// A screen: a 640 x 480 page of controls with its handlers, its timers and its step table.
// Screens are loaded afresh in their designed state each time they are shown.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/controls.h"
#include "shell/context.h"
#include "shell/scheduler.h"
#include "shell/screen_names.h"

namespace ql {

// A timer of a screen: while enabled, it ticks at every wake of the loop and the screen's
// next_wake says when it next has work. Leaving the screen stops it.
struct Timer {
  bool enabled = true;
};

// The order of a hand-over: the next screen shown before this one is unloaded, or after.
enum class HandOver { ShowFirst, UnloadFirst };

struct MediaPlayer {
  std::string name;
  int channel = -1;
  // A voice asked of the speech engine and not ready yet: it plays here once it is, unless the
  // player is given something else to play first. The name is the voice's asset name.
  struct AwaitedVoice {
    std::string name;
    SpeechRequest words;
    int64_t not_before_ms = 0;  // monotonic; it waits for this moment even when made sooner
  };
  std::optional<AwaitedVoice> awaited;
};

class Screen {
 public:
  Screen(Context& ctx, ScreenName name);
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  const std::string& name() const { return name_; }

  // --- hooks the frame calls
  virtual void on_load() {}
  virtual void on_activate() {}
  virtual void on_unload() {}
  virtual void on_timer(Timer&) {}  // every wake of an enabled timer with an interval
  virtual void on_click(Control&) {}
  virtual void on_mouse_down(const Input&) {}  // a press on no control, on the screen or around it
  virtual void on_key(const Input&) {}         // a key bound to no control
  // The keys that stand for clicks on this screen's controls.
  virtual std::span<const KeyBinding> keys() const { return {}; }
  // The controls the focus stops on, in order (Tab, arrows, a pad's D-pad).
  virtual std::span<const FocusEntry> focus_order() const { return {}; }
  // Pictures the screen loads while it runs (pressed looks, pages), beyond its background and
  // the pictures its controls start with.
  virtual std::vector<std::string> pictures_used() const { return {}; }
  // The next moment one of this screen's timers has work to do (monotonic ms).
  virtual std::optional<int64_t> next_wake() const { return std::nullopt; }
  // Where a notice about the stores may lie: clear of every control but a whole-page picture.
  // Below the muted mark, across the page.
  virtual Rect notice_place() const { return {0, 20, kScreenWidth, 40}; }
  // What the application asks of the screen on show: whether it is a page at all (the backdrop
  // is not), whether letter keys are its own (M does not mute there), and whether it is the
  // main menu, where notices about the stores end once it is left.
  virtual bool is_page() const { return true; }
  virtual bool takes_letters() const { return false; }
  virtual bool is_main_menu() const { return false; }

  // Voices the speech engine has made since they were asked for start on their players.
  void play_awaited_voices();
  bool awaits_voice() const;
  // The earliest moment an awaited voice may start (monotonic ms); only while one is awaited.
  int64_t awaited_voice_from_ms() const;

  // --- parts, found by name (and index for control arrays); a wrong name is a programming
  // error and throws std::logic_error.
  Control& ctl(std::string_view name, int index = -1);
  const Control& ctl(std::string_view name, int index = -1) const;
  Control* find_ctl(std::string_view name, int index = -1);
  // The topmost visible control at (x, y) that takes clicks (decorations let them through).
  Control* control_at(int x, int y);
  MediaPlayer& player(std::string_view name);
  // Every timer of the screen, in the order they tick.
  const std::vector<Timer*>& all_timers() const { return held_timers_; }

  View view() const { return View{name_, background, back_color, &controls}; }

  std::string background;  // asset name, empty for none
  Color back_color = colors::kBlack;
  std::vector<Control> controls;  // back to front
  std::vector<MediaPlayer> players;

 protected:
  // The screen's own timers, members of the screen class; listed once, in the constructor.
  void hold_timers(std::initializer_list<Timer*> list) { held_timers_.assign(list); }

  // Stops every timer of this screen, then shows `next` and unloads this screen, in the order
  // the hand-over needs. Both are queued and applied once the current event is done, so a
  // screen may hand over from inside its own step.
  void hand_over(ScreenName next, HandOver order = HandOver::ShowFirst);
  // The same, to the screen of what happens next (the frame's table of them).
  void hand_over(Next next, HandOver order = HandOver::ShowFirst);
  // Stops every timer of this screen and ends the program once the current event is done.
  void end_program(int code = 0);

  // The tick rule of the step timer, then the step table S::kSteps: true when a step ran.
  // `at_once` gives the delay 1000 its meaning of "at once, after a short pause"; `no_pause`
  // runs such a step without waiting out its pause.
  template <class S>
  bool run_due_step(bool at_once = false, bool no_pause = false) {
    if (!step_is_due(m, ctx.clock, at_once, input_waiting() || no_pause)) return false;
    const std::string step = m.step_name;
    ctx.trace.line("step", name_ + " " + step);
    return run_step(static_cast<S&>(*this), S::kSteps, step);
  }
  // When the step timer next has work: the pending step's due moment while the timer runs.
  std::optional<int64_t> step_wake(const Timer& step_timer, bool at_once = false) const {
    if (!step_timer.enabled) return std::nullopt;
    return step_due_ms(m, ctx.clock, at_once);
  }

  // Media, through the backend; names are asset names ("\audios\x.wav", or a full path
  // under the game folder). A missing file is reported once and shows or sounds nothing.
  void set_picture(Control& c, std::string name);
  void clear_picture(Control& c);  // the picture control shows nothing (what lies beneath shows)
  // While the game is muted no sound is asked of the backend at all.
  void play(std::string_view player_name, std::string name);
  // A voice: the recording under the asset name `name` when the game has one, else `words`
  // spoken by the speech engine (at once when it is ready, else as soon as it is).
  void play_voice(std::string_view player_name, std::string name, const SpeechRequest& words);
  // `words` spoken by the speech engine on the player, asked for now and started `delay_ms`
  // from now (or as soon after as it is made). `name` is what the trace and the backend call it.
  void say_later(std::string_view player_name, std::string name, const SpeechRequest& words, int64_t delay_ms);
  bool sound(std::string name);  // the sound call; sound_result = "1" or "0"
  void click_sound();            // \sons\ & click_wav
  // A button pressed: its pressed look (the control `look`, shown with `picture`), the click
  // sound, and the button's step a second later. Returns the look, for effects of its own.
  Control& press_button(std::string_view look, std::string picture, std::string step);
  void video_open(std::string name);
  void video_play();
  void video_close();

  // A word of the game's language (platform/words.h).
  std::string_view word(Word w) const { return (*m.language)(w); }

  Context& ctx;
  Module1& m;

 private:
  MediaFile media(std::string name);
  // Plays the engine's sound of an awaited voice once it is ready; false while it is not.
  bool play_spoken(MediaPlayer& p, const MediaPlayer::AwaitedVoice& voice);
  void stop_timers();
  bool input_waiting() const;
  std::string name_;
  std::vector<Timer*> held_timers_;
};

}  // namespace ql

// A screen: a 640 x 480 page of controls with its handlers, its timers and its step table.
// Screens are loaded afresh in their designed state each time they are shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/controls.h"
#include "shell/context.h"

namespace ql {

struct Timer {
  std::string name;
  bool enabled = true;
  int interval_ms = 1;  // 0: never ticks
};

struct MediaPlayer {
  std::string name;
  int channel = -1;
};

class Screen {
 public:
  Screen(Context& ctx, std::string name);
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
  virtual void on_mouse_down(const Input&) {}
  virtual void on_key(const Input&) {}
  // The next moment one of this screen's timers has work to do (monotonic ms).
  virtual std::optional<int64_t> next_wake() const { return std::nullopt; }

  // --- parts, found by name (and index for control arrays); a wrong name is a programming
  // error and throws std::logic_error.
  Control& ctl(std::string_view name, int index = -1);
  const Control& ctl(std::string_view name, int index = -1) const;
  Control* find_ctl(std::string_view name, int index = -1);
  Timer& timer(std::string_view name);
  MediaPlayer& player(std::string_view name);

  View view() const { return View{name_, background, back_color, &controls}; }

  std::string background;  // asset name, empty for none
  Color back_color = colors::kBlack;
  std::vector<Control> controls;  // back to front
  std::vector<Timer> timers;
  std::vector<MediaPlayer> players;

 protected:
  // Media, through the backend; names are asset names ("\audios\x.wav", or a full path
  // under the game folder). A missing file is reported once and shows or sounds nothing.
  void set_picture(Control& c, std::string name);
  void play(std::string_view player_name, std::string name);
  bool sound(std::string name);  // the sound call; sound_result = "1" or "0"
  void click_sound();            // \sons\ & click_wav
  void video_open(std::string name);
  void video_play();
  void video_close();

  Context& ctx;
  Module1& m;

 private:
  MediaFile media(std::string name);
  std::string name_;
};

}  // namespace ql

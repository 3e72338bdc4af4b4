// What the game asks of the machine: a window to draw its screen on, input, sound and video.
// The SDL backend is the real game; the headless backend draws nothing and records every call.
#pragma once

#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/keys.h"
#include "platform/speech.h"

namespace ql {

// One screen as the backend draws it, centred on the black backdrop.
struct View {
  std::string name;
  std::string background;  // asset name of the 640 x 480 background picture, empty for none
  Color back_color = colors::kBlack;
  const std::vector<Control>* controls = nullptr;  // back to front
  std::optional<Rect> focus;                       // the focused control, framed in a bright highlight
  std::optional<Lit> hover;                        // the button under the mouse pointer, brightened in its shape
};

enum class InputKind { Quit, MouseMove, MouseDown, MouseUp, Key, Expose };

struct Input {
  InputKind kind = InputKind::Expose;
  int x = 0, y = 0;  // screen pixels (640 x 480 space; may lie outside it)
  int button = 1;
  KeyCode key = KeyCode::None;
  char letter = 0;  // 'A'..'Z' for KeyCode::Letter (the key's letter in the keyboard layout)
  int number = 0;   // 0..9 for KeyCode::Digit, 1..12 for KeyCode::Function (F1..F12)
  int pad = -1;     // the gamepad a key came from (its joystick instance id); -1: not a gamepad
};

// A media file as the game named it and the file it stands for, if any; or a voice spoken by the
// game itself, in memory, under the name a recording of it would have.
struct MediaFile {
  std::string name;
  std::optional<std::filesystem::path> file;
  std::shared_ptr<const SpokenSound> spoken;
  std::string words;  // what a spoken voice says
  bool playable() const { return file.has_value() || spoken != nullptr; }
};

class Backend {
 public:
  virtual ~Backend() = default;

  // --- sound: each media player owns a channel; the sound call has one of its own.
  virtual int open_player(std::string_view player_name) = 0;
  virtual void close_player(int channel) = 0;  // stops it too
  // Plays the file on the channel at once, cutting off what the channel was playing.
  virtual void play(int channel, const MediaFile& media) = 0;
  // The sound call: plays without waiting; true when the sound started.
  virtual bool sound_call(const MediaFile& media) = 0;

  // --- video window: one video at a time, drawn into the visible Video control of the view.
  virtual void video_open(const MediaFile& media) = 0;
  virtual void video_play() = 0;
  virtual void video_close() = 0;
  // Sounds asked for from now on wait for the next frame with a screen and start in the wait
  // for input that follows it: a screen that comes then appears without waiting for the sound
  // device to open and for its sounds to be decoded. Meanwhile a held sound counts as playing.
  virtual void hold_sounds_for_next_frame() {}
  // The game's mute, for the sounds it cannot hold back itself: on, the sound call's sound stops
  // and videos play without their sound track until it is off again. (While muted the game asks
  // for no other sound.)
  virtual void set_muted(bool muted) = 0;

  // --- pictures: told of every picture load so a recording backend can log it.
  virtual void picture_loaded(const Control& control, const MediaFile& media) = 0;

  // --- preparing: a sound, picture or label a screen will soon need, made ready before it is
  // due so that screen shows and sounds at once. These calls only take note; a backend that
  // decodes does the work while the game waits for input (see wait_input). A backend that loads
  // nothing ahead has nothing to do.
  virtual void prepare_sound(const MediaFile&) {}
  virtual void prepare_picture(const MediaFile&) {}
  // A label's text as the label will show it (its caption at its fitted size).
  virtual void prepare_label(const Control&) {}

  // --- display and input
  virtual void present(const View* view) = 0;  // nullptr: the black backdrop alone
  // Waits for input at most timeout_ms (0: only what is queued); nothing on time-out. Prepared
  // media are made ready while it waits, before the next input is given.
  virtual std::optional<Input> wait_input(int timeout_ms) = 0;
  // Shows the hand pointer (true) or the arrow.
  virtual void set_hand_pointer(bool hand) = 0;
  // When the backend next needs a redraw of its own (transitions, video); INT64_MAX for never.
  virtual int64_t next_redraw_ms() const { return INT64_MAX; }
  // A fatal message the player must see before the program stops.
  virtual void fatal_message(const std::string& text) = 0;
};

}  // namespace ql

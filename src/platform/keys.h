// The keys the game reads, and a key bound to a control: pressing it does what a click on the
// control does. Each screen's bindings sit in its layout, beside the controls they press.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/words.h"

namespace ql {

// Tab and BackTab (Shift+Tab), Up, Down, Space and the shoulder keys move or press the focus
// where the screen binds no control to them; a gamepad's buttons arrive as these keys too.
// Other: a key the game gives no meaning of its own; it still cuts the opening short.
enum class KeyCode {
  None,
  Letter,
  Digit,
  Function,
  Backspace,
  Escape,
  Enter,
  Left,
  Right,
  Up,
  Down,
  Tab,
  BackTab,
  Space,
  ShoulderLeft,
  ShoulderRight,
  Other,
};

// `value` is the letter of a letter key ('A'..'Z'), the digit of a digit key, the number of a
// function key (F1 is 1); other keys leave it 0. Where a key is bound to several controls, the
// first that can take a click now takes it. `says` is what the key does, for a hint on screen.
struct KeyBinding {
  KeyCode key;
  int value = 0;
  std::string_view control;
  int index = -1;
  std::optional<Word> says = {};
};

// A control the focus stops on, in a screen's focus order. The shoulder keys move only among
// the entries marked `shoulder` (the helps on the question screen).
struct FocusEntry {
  std::string_view control;
  int index = -1;
  bool shoulder = false;
};

// The key as a hint names it: "P", "3", "F6", "Esc", "Enter".
inline std::string key_name(const KeyBinding& b) {
  switch (b.key) {
    case KeyCode::Letter:
      return std::string(1, static_cast<char>(b.value));
    case KeyCode::Digit:
      return std::to_string(b.value);
    case KeyCode::Function:
      return "F" + std::to_string(b.value);
    case KeyCode::Backspace:
      return "Backspace";
    case KeyCode::Escape:
      return "Esc";
    case KeyCode::Enter:
      return "Enter";
    case KeyCode::Left:
      return "Left";
    case KeyCode::Right:
      return "Right";
    case KeyCode::Up:
      return "Up";
    case KeyCode::Down:
      return "Down";
    case KeyCode::Tab:
      return "Tab";
    case KeyCode::BackTab:
      return "Shift+Tab";
    case KeyCode::Space:
      return "Space";
    case KeyCode::ShoulderLeft:
      return "LB";
    case KeyCode::ShoulderRight:
      return "RB";
    case KeyCode::None:
    case KeyCode::Other:
      break;
  }
  return {};
}

}  // namespace ql

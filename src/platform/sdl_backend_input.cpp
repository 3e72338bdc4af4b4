// Turning SDL's events into the game's input, and the mouse pointer's shape.
#include "platform/sdl_backend.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/report.h"

namespace ql {

namespace {

// SDL's mouse buttons as the game numbers them: left 1, right 2, middle 4.
int game_button(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 1;
  }
}

// A gamepad's buttons as the keys they stand for: the D-pad moves the focus, A presses it, B is
// Esc, Start is Enter, the shoulder buttons step through the helps on the question screen.
constexpr std::array<std::pair<SDL_GameControllerButton, KeyCode>, 9> kPadButtons{{
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::Right},
    {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
    {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
    {SDL_CONTROLLER_BUTTON_START, KeyCode::Enter},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::ShoulderLeft},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::ShoulderRight},
}};
// The left stick counts as pushed past this and as back in the middle under the second, so a
// stick held near the edge does not chatter.
constexpr int kStickPushed = 20000;
constexpr int kStickCentred = 8000;

}  // namespace

std::optional<Input> SdlBackend::pad_input(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_.emplace_back(pad);
      else
        report_error(std::string("cannot use the gamepad: ") + SDL_GetError());
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(pads_, [&](const auto& pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == e.cdevice.which;
      });
      return std::nullopt;
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto* b = std::find_if(kPadButtons.begin(), kPadButtons.end(),
                                   [&](const auto& p) { return p.first == e.cbutton.button; });
      if (b == kPadButtons.end()) return std::nullopt;
      return Input{.kind = InputKind::Key, .key = b->second, .pad = static_cast<int>(e.cbutton.which)};
    }
    case SDL_CONTROLLERAXISMOTION: {
      const bool across = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
      if (!across && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
      int& held = across ? stick_x_ : stick_y_;
      const int value = e.caxis.value;
      if (std::abs(value) < kStickCentred) held = 0;
      if (held != 0 || std::abs(value) < kStickPushed) return std::nullopt;
      held = value < 0 ? -1 : 1;
      const KeyCode key =
          across ? (held < 0 ? KeyCode::Left : KeyCode::Right) : (held < 0 ? KeyCode::Up : KeyCode::Down);
      return Input{.kind = InputKind::Key, .key = key, .pad = static_cast<int>(e.caxis.which)};
    }
    default:
      return std::nullopt;
  }
}

std::optional<Input> SdlBackend::translate(const SDL_Event& e) const {
  Input in;
  // Window points to drawing-area pixels (they differ on a high-density display), then to the
  // screen's own pixels.
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window_.get(), &win_w, &win_h);
  SDL_GetRendererOutputSize(renderer_.get(), &out_w, &out_h);
  const Placement p = placement();
  auto at = [&](int x, int y) {
    const ScreenPoint s = to_screen(p, win_w > 0 ? x * out_w / win_w : x, win_h > 0 ? y * out_h / win_h : y);
    in.x = s.x;
    in.y = s.y;
  };
  switch (e.type) {
    case SDL_QUIT:
      in.kind = InputKind::Quit;
      return in;
    case SDL_MOUSEMOTION:
      in.kind = InputKind::MouseMove;
      at(e.motion.x, e.motion.y);
      return in;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      in.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
      at(e.button.x, e.button.y);
      in.button = game_button(e.button.button);
      return in;
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = e.key.keysym.sym;
      in.kind = InputKind::Key;
      if (sym >= SDLK_a && sym <= SDLK_z) {
        in.key = KeyCode::Letter;
        in.letter = static_cast<char>('A' + (sym - SDLK_a));
      } else if (sym >= SDLK_0 && sym <= SDLK_9) {
        in.key = KeyCode::Digit;
        in.number = sym - SDLK_0;
      } else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        in.key = KeyCode::Digit;
        in.number = 1 + (sym - SDLK_KP_1);
      } else if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        in.key = KeyCode::Function;
        in.number = 1 + (sym - SDLK_F1);
      } else {
        static constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 10> kKeys{{
            {SDLK_BACKSPACE, KeyCode::Backspace},
            {SDLK_ESCAPE, KeyCode::Escape},
            {SDLK_RETURN, KeyCode::Enter},
            {SDLK_KP_ENTER, KeyCode::Enter},
            {SDLK_LEFT, KeyCode::Left},
            {SDLK_RIGHT, KeyCode::Right},
            {SDLK_UP, KeyCode::Up},
            {SDLK_DOWN, KeyCode::Down},
            {SDLK_TAB, KeyCode::Tab},
            {SDLK_SPACE, KeyCode::Space},
        }};
        const auto* k = std::find_if(kKeys.begin(), kKeys.end(), [&](const auto& p) { return p.first == sym; });
        // Shift, Ctrl, Alt and the like alone are no key press of the game's.
        const SDL_Scancode code = e.key.keysym.scancode;
        if (k == kKeys.end() && code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) return std::nullopt;
        if (k == kKeys.end())
          in.key = KeyCode::Other;
        else
          in.key = k->second == KeyCode::Tab && (e.key.keysym.mod & KMOD_SHIFT) ? KeyCode::BackTab : k->second;
      }
      return in;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          in.kind = InputKind::Expose;
          return in;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

// Gamepads are looked for once the first frame is on the screen: a pad plugged in already is
// announced then, as one plugged in later is. Without them the game is played with the mouse
// and the keyboard as ever.
void SdlBackend::start_pads() {
  pads_started_ = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    report_error(std::string("gamepads cannot be used: ") + SDL_GetError());
}

std::optional<Input> SdlBackend::wait_input(int timeout_ms) {
  if (!pads_started_) start_pads();
  // The sounds held for the frame just shown start now that it is on the screen.
  if (!holding_sounds_ && !held_sounds_.empty()) start_held_sounds();
  const uint64_t deadline = SDL_GetTicks64() + static_cast<uint64_t>(std::max(timeout_ms, 0));
  SDL_Event e;
  while (true) {
    const uint64_t now = SDL_GetTicks64();
    const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
    // Time to spare and no input waiting: the prepared media are made ready, one at a time.
    if (!to_prepare_.empty() && (timeout_ms < 0 || left > 0)) {
      SDL_PumpEvents();
      if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        prepare_next();
        continue;
      }
    }
    // While the wait lasts, the sound device is looked at now and then, to rest it once quiet.
    const int look = rest_quiet_audio();
    const bool forever = timeout_ms < 0;
    const int wait = look >= 0 && (forever || look < left) ? look : left;
    const int got = forever && look < 0 ? SDL_WaitEvent(&e)
                    : wait == 0         ? SDL_PollEvent(&e)
                                        : SDL_WaitEventTimeout(&e, wait);
    if (!got && (forever || wait < left)) continue;
    if (!got) return std::nullopt;
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
        (e.key.keysym.sym == SDLK_F11 ||
         ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
      toggle_full_screen();
      return Input{.kind = InputKind::Expose};
    }
    if (auto in = translate(e)) return in;
    if (auto in = pad_input(e)) return in;
  }
}

void SdlBackend::set_hand_pointer(bool hand) {
  if (hand == hand_shown_) return;
  hand_shown_ = hand;
  SDL_Cursor* cursor = hand ? hand_cursor_.get() : arrow_cursor_.get();
  if (cursor) SDL_SetCursor(cursor);
}

}  // namespace ql

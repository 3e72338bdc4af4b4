// Turning SDL's events into the game's input, and the mouse pointer's shape.
#include "platform/sdl_backend.h"

#include <algorithm>
#include <array>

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

}  // namespace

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
        static constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 6> kKeys{{
            {SDLK_BACKSPACE, KeyCode::Backspace},
            {SDLK_ESCAPE, KeyCode::Escape},
            {SDLK_RETURN, KeyCode::Enter},
            {SDLK_KP_ENTER, KeyCode::Enter},
            {SDLK_LEFT, KeyCode::Left},
            {SDLK_RIGHT, KeyCode::Right},
        }};
        const auto* k = std::find_if(kKeys.begin(), kKeys.end(), [&](const auto& p) { return p.first == sym; });
        // Shift, Ctrl, Alt and the like alone are no key press of the game's.
        const SDL_Scancode code = e.key.keysym.scancode;
        if (k == kKeys.end() && code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) return std::nullopt;
        in.key = k == kKeys.end() ? KeyCode::Other : k->second;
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

std::optional<Input> SdlBackend::wait_input(int timeout_ms) {
  const uint64_t deadline = SDL_GetTicks64() + static_cast<uint64_t>(std::max(timeout_ms, 0));
  SDL_Event e;
  while (true) {
    const uint64_t now = SDL_GetTicks64();
    const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
    const int got = timeout_ms < 0 ? SDL_WaitEvent(&e) : left == 0 ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, left);
    if (!got) return std::nullopt;
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
        (e.key.keysym.sym == SDLK_F11 ||
         ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
      toggle_full_screen();
      return Input{.kind = InputKind::Expose};
    }
    if (auto in = translate(e)) return in;
  }
}

void SdlBackend::set_hand_pointer(bool hand) {
  if (hand == hand_shown_) return;
  hand_shown_ = hand;
  SDL_Cursor* cursor = hand ? hand_cursor_.get() : arrow_cursor_.get();
  if (cursor) SDL_SetCursor(cursor);
}

}  // namespace ql

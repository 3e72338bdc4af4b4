// pad_player GAME_DIR [SHOTS_DIR] [--party]: the real game on the real SDL backend, played from
// the opening to the farewell by a virtual gamepad alone. A player that watches each screen as
// it is drawn presses the pad's buttons, one at a time, until its plan is done; no key or
// mouse event is ever made, and the game is not even told of any. The stores are written to a
// fresh folder of their own. With SHOTS_DIR, the window is saved (BMP) each time the focus
// reaches a control the player is about to press.
// With --party, a party of two from the menu to its table: ZOE plays on the keyboard (key
// events handed to SDL as a keyboard gives them), AB on the pad, which becomes AB's own on the
// name entry and so cannot start ZOE's turn.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app.h"
#include "platform/sdl_backend.h"
#include "shell/game_folders.h"

namespace ql {
namespace {

constexpr int64_t kPressPaceMs = 200;   // between two presses of the player
constexpr int64_t kGiveUpMs = 150'000;  // the whole game, at most

// One thing the player does.
struct Goal {
  enum Kind { Reach, Press, FocusPress, Key } kind;
  std::string screen;   // the screen this happens on
  std::string control;  // Press, Key: pressed once this control shows (empty: at once); FocusPress: the target
  int index = -1;
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_A;  // Press: the button; FocusPress: the one that moves
  SDL_Keycode key = SDLK_UNKNOWN;                             // Key: the keyboard's key
};

Goal reach(std::string screen) { return {Goal::Reach, std::move(screen)}; }
Goal press(std::string screen, SDL_GameControllerButton b, std::string when = {}, int index = -1) {
  return {Goal::Press, std::move(screen), std::move(when), index, b};
}
Goal key(std::string screen, SDL_Keycode k, std::string when = {}, int index = -1) {
  Goal g{Goal::Key, std::move(screen), std::move(when), index};
  g.key = k;
  return g;
}
Goal focus_press(std::string screen, std::string control, int index = -1,
                 SDL_GameControllerButton move = SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
  return {Goal::FocusPress, std::move(screen), std::move(control), index, move};
}

// The game's backend with the player looking over its shoulder.
class PadPlayer final : public Backend {
 public:
  PadPlayer(SdlBackend& sdl, const Clock& clock, SDL_Joystick* pad, std::vector<Goal> plan, std::filesystem::path shots)
      : sdl_(sdl), clock_(clock), pad_(pad), plan_(std::move(plan)), shots_(std::move(shots)) {}

  int open_player(std::string_view n) override { return sdl_.open_player(n); }
  void close_player(int c) override { sdl_.close_player(c); }
  void play(int c, const MediaFile& m) override { sdl_.play(c, m); }
  bool sound_call(const MediaFile& m) override { return sdl_.sound_call(m); }
  void video_open(const MediaFile& m) override { sdl_.video_open(m); }
  void video_play() override { sdl_.video_play(); }
  void video_close() override { sdl_.video_close(); }
  void set_muted(bool muted) override { sdl_.set_muted(muted); }
  void picture_loaded(const Control& c, const MediaFile& m) override { sdl_.picture_loaded(c, m); }
  void set_hand_pointer(bool hand) override { sdl_.set_hand_pointer(hand); }
  int64_t next_redraw_ms() const override { return sdl_.next_redraw_ms(); }
  void fatal_message(const std::string& text) override { sdl_.fatal_message(text); }

  void present(const View* view) override {
    sdl_.present(view);
    seen_ = view ? view->name : std::string();
    controls_ = view && view->controls ? *view->controls : std::vector<Control>{};
    focus_ = view ? view->focus : std::nullopt;
    if (seen_ != last_screen_) {
      last_screen_ = seen_;
      screens_.push_back(seen_);
    }
  }

  std::optional<Input> wait_input(int timeout_ms) override {
    const int64_t now = clock_.monotonic_ms();
    if (held_) {
      SDL_JoystickSetVirtualButton(pad_, *held_, 0);
      held_.reset();
    }
    if (now - started_ms_ > kGiveUpMs) {
      std::fprintf(stderr, "pad_player: gave up on %s at goal %zu\n", seen_.c_str(), done_);
      return Input{.kind = InputKind::Quit};
    }
    if (now >= next_ms_ && done_ < plan_.size()) act(now);
    const int64_t until_next = std::max<int64_t>(next_ms_ - now, 1);
    return sdl_.wait_input(held_ ? 0 : static_cast<int>(std::min<int64_t>(timeout_ms, until_next)));
  }

  bool finished() const { return done_ == plan_.size(); }
  const std::vector<std::string>& screens() const { return screens_; }

 private:
  const Control* find(const std::string& name, int index) const {
    for (const Control& c : controls_)
      if (c.name == name && c.index == index) return &c;
    return nullptr;
  }

  void push(SDL_GameControllerButton b, int64_t now) {
    SDL_JoystickSetVirtualButton(pad_, b, 1);
    held_ = b;
    next_ms_ = now + kPressPaceMs;
  }

  void act(int64_t now) {
    const Goal& g = plan_[done_];
    if (seen_ != g.screen) return;
    switch (g.kind) {
      case Goal::Reach:
        ++done_;
        return;
      case Goal::Press:
        if (!g.control.empty()) {
          const Control* c = find(g.control, g.index);
          if (!c || !c->visible) return;
        }
        push(g.button, now);
        ++done_;
        return;
      case Goal::Key:
        if (!g.control.empty()) {
          const Control* c = find(g.control, g.index);
          if (!c || !c->visible) return;
        }
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
          SDL_Event e{};
          e.type = type;
          e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
          e.key.keysym.sym = g.key;
          SDL_PushEvent(&e);
        }
        next_ms_ = now + kPressPaceMs;
        ++done_;
        return;
      case Goal::FocusPress: {
        const Control* c = find(g.control, g.index);
        if (!c || !c->visible || !c->enabled) return;
        if (focus_ && *focus_ == c->lit_patch().area) {
          save_shot(g);
          push(SDL_CONTROLLER_BUTTON_A, now);
          ++done_;
        } else {
          push(g.button, now);
        }
        return;
      }
    }
  }

  void save_shot(const Goal& g) {
    if (shots_.empty()) return;
    int w = 0;
    std::vector<uint32_t> pixels = sdl_.read_window(&w);
    const int h = w > 0 ? static_cast<int>(pixels.size()) / w : 0;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    const auto file = shots_ / (g.screen + "-" + g.control + std::to_string(g.index) + ".bmp");
    SDL_SaveBMP(s, file.c_str());
    SDL_FreeSurface(s);
  }

  SdlBackend& sdl_;
  const Clock& clock_;
  SDL_Joystick* pad_;
  std::vector<Goal> plan_;
  std::filesystem::path shots_;
  size_t done_ = 0;
  int64_t started_ms_ = clock_.monotonic_ms();
  int64_t next_ms_ = 0;
  std::optional<int> held_;
  std::string seen_, last_screen_;
  std::vector<Control> controls_;
  std::optional<Rect> focus_;
  std::vector<std::string> screens_;
};

// A pad SDL knows as a game controller: the buttons and axes of the usual layout.
SDL_Joystick* attach_pad() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "pad player";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) return nullptr;
  return SDL_JoystickOpen(device);
}

int run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pad_player GAME_DIR [SHOTS_DIR] [--party]\n");
    return 2;
  }
  const bool party = std::string_view(argv[argc - 1]) == "--party";
  if (party) --argc;
  std::string store_dir = (std::filesystem::temp_directory_path() / "pad-player-XXXXXX").string();
  if (!mkdtemp(store_dir.data())) return 2;
  struct Remove {
    std::filesystem::path dir;
    ~Remove() { std::filesystem::remove_all(dir); }
  } remove{store_dir};
  AppOptions options;
  options.game_dir = argv[1];
  options.store_dir = store_dir;
  prepare_store_dir(GameFolders{.game_dir = options.game_dir, .store_dir = options.store_dir});
  SystemClock clock;
  AssetIndex assets(options.game_dir);
  Random rng(7);
  SdlBackend sdl(clock, assets, SdlOptions{.fonts_dir = options.game_dir / "fonts"});
  for (const Uint32 type :
       {SDL_KEYDOWN, SDL_KEYUP, SDL_TEXTINPUT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
    if (!party || (type != SDL_KEYDOWN && type != SDL_KEYUP)) SDL_EventState(type, SDL_IGNORE);
  SDL_Joystick* pad = attach_pad();
  if (!pad) {
    std::fprintf(stderr, "pad_player: no virtual pad: %s\n", SDL_GetError());
    return 1;
  }
  using B = SDL_GameControllerButton;
  const B a = SDL_CONTROLLER_BUTTON_A, b = SDL_CONTROLLER_BUTTON_B, start = SDL_CONTROLLER_BUTTON_START;
  const B right_shoulder = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  std::vector<Goal> plan{
      reach("APRES"),
      press("APRES", a),  // the opening, cut short
      focus_press("TELAPRI", "JOGAR"),
      focus_press("NOMES", "LETRA", 0),
      focus_press("NOMES", "LETRA", 1),
      press("NOMES", start),
      focus_press("PLACAR", "ENTRAR"),
      // A skip, reached with the shoulder button; then stop and say yes with Start.
      focus_press("TJOGO", "PULO1", -1, right_shoulder),
      focus_press("TJOGO", "escolha", 2),
      press("TJOGO", start, "escolha", 0),
      // Back on the menu, B leaves the game.
      press("TELAPRI", b),
      reach("FRMFIM"),
  };
  const std::vector<Goal> party_plan{
      reach("APRES"),
      press("APRES", a),
      key("TELAPRI", SDLK_f),
      // ZOE on the keyboard, then AB on the pad, whose Start enters the name; Enter alone starts.
      key("NOMES", SDLK_z),
      key("NOMES", SDLK_o),
      key("NOMES", SDLK_e),
      key("NOMES", SDLK_RETURN),
      focus_press("NOMES", "LETRA", 0),
      focus_press("NOMES", "LETRA", 1),
      press("NOMES", start),
      key("NOMES", SDLK_RETURN),
      // ZOE's turn: AB's pad cannot start it; the keyboard does, and stops with nothing.
      press("VEZ", start),
      key("VEZ", SDLK_RETURN),
      key("VALENDO", SDLK_RETURN),
      key("TJOGO", SDLK_s),
      key("TJOGO", SDLK_y, "escolha", 0),
      // AB's turn on the pad: Start, Start past the stake, then stop and yes.
      focus_press("VEZ", "SEGUIR"),
      press("VALENDO", start),
      focus_press("TJOGO", "escolha", 2),
      press("TJOGO", start, "escolha", 0),
      // The table: Start back to the menu, B leaves the game.
      focus_press("FESTA", "VOLTAR"),
      press("TELAPRI", b),
      reach("FRMFIM"),
  };
  if (party) plan = party_plan;
  PadPlayer player(sdl, clock, pad, plan, argc > 2 ? argv[2] : "");
  App app(options, clock, player, assets, rng);
  const int code = app.run();
  std::string walked;
  for (const std::string& s : player.screens()) walked += " " + (s.empty() ? "(backdrop)" : s);
  std::printf("screens:%s\nplayer name: %s\n", walked.c_str(), app.module().player_name.c_str());
  SDL_JoystickClose(pad);
  if (!player.finished() || code != 0 || app.module().player_name != "AB" ||
      (party && std::find(player.screens().begin(), player.screens().end(), "FESTA") == player.screens().end())) {
    std::fprintf(stderr, "pad_player: the game was not played to the farewell (exit %d)\n", code);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace ql

int main(int argc, char** argv) { return ql::run(argc, argv); }

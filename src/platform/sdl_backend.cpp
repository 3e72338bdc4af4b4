// The SDL backend's window on the display: start-up, size and place, renderer, read-back.
#include "platform/sdl_backend.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>

#include "platform/hand_pointer.h"
#include "platform/report.h"

namespace ql {

namespace {

constexpr const char* kTitle = "Quiz Ladder";

[[noreturn]] void fail(const std::string& what, const char* library_message) {
  throw std::runtime_error(what + ": " + library_message);
}

}  // namespace

SdlBackend::SdlLibrary::SdlLibrary() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("cannot start SDL", SDL_GetError());
}
SdlBackend::SdlLibrary::~SdlLibrary() { SDL_Quit(); }

SdlBackend::ImageLibrary::ImageLibrary() {
  if ((IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) == 0) fail("cannot start SDL_image for JPEG", IMG_GetError());
}
SdlBackend::ImageLibrary::~ImageLibrary() { IMG_Quit(); }

SdlBackend::TextLibrary::TextLibrary() {
  if (TTF_Init() != 0) fail("cannot start SDL_ttf", TTF_GetError());
}
SdlBackend::TextLibrary::~TextLibrary() { TTF_Quit(); }

SdlBackend::SdlBackend(const Clock& clock, const AssetIndex& assets, SdlOptions options)
    : clock_(clock), assets_(assets), options_(std::move(options)), fonts_(options_.fonts_dir) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                 SDL_WINDOW_HIDDEN | (options_.windowed ? 0 : SDL_WINDOW_BORDERLESS)));
  if (!window_) fail("cannot open the window", SDL_GetError());
  size_window();

  // The screen is one 640 x 480 picture copied onto the backdrop. SDL's software renderer draws
  // it at ease and spares the game a graphics driver's memory (over 60 MB with Mesa); a real GPU
  // takes over the copy when the screen is scaled up, where it is the faster of the two.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  const bool scaled = place_screen(w, h, options_.scale).scale > 1;
  if (options_.renderer == RendererChoice::Accelerated || (options_.renderer == RendererChoice::Automatic && scaled))
    renderer_.reset(accelerated_renderer(options_.renderer == RendererChoice::Accelerated));
  if (!renderer_)
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer_) fail("cannot draw in the window", SDL_GetError());
  size_window();  // trying the accelerated renderer makes the window anew, at its first place
  screen_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenWidth,
                                  kScreenHeight));
  if (!screen_) fail("cannot make the screen texture", SDL_GetError());
  SDL_SetTextureScaleMode(screen_.get(), SDL_ScaleModeNearest);  // sharp pixels at every scale
  if (const int used = placement().scale; options_.scale > used) {
    report_error("scale " + std::to_string(options_.scale) + " does not fit the display; playing at scale " +
                 std::to_string(used));
  }
  SDL_ShowWindow(window_.get());

  const CursorBits hand = hand_pointer_bits();
  hand_cursor_.reset(SDL_CreateCursor(hand.data.data(), hand.mask.data(), CursorBits::kSize, CursorBits::kSize,
                                      hand.hot_x, hand.hot_y));
  arrow_cursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
  if (arrow_cursor_) SDL_SetCursor(arrow_cursor_.get());

  // Two channels for the game's own use: sound calls, and the video's sound.
  channel_used_ = {true, true};
  sound_call_channel_ = 0;
  video_channel_ = 1;
  present(nullptr);
}

SdlBackend::~SdlBackend() {
  if (audio_open_) Mix_HaltChannel(-1);
  if (audio_open_) Mix_HaltMusic();
  video_.reset();
  chunks_.clear();
  close_audio();
}

// The video's sound plays on a channel of its own: the mute keeps that channel at no volume.
// The device may be resting: the mute is kept and set again whenever it opens.
void SdlBackend::set_muted(bool muted) {
  muted_ = muted;
  if (!audio_open_) return;
  if (muted) Mix_HaltChannel(sound_call_channel_);
  Mix_Volume(video_channel_, muted ? 0 : MIX_MAX_VOLUME);
}

// Full screen: a borderless window over the whole display. Windowed: a window at the chosen
// scale, cut down to what the display's usable area holds (with room for a title bar).
void SdlBackend::size_window() {
  SDL_Window* w = window_.get();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(w));
  if (options_.windowed) {
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayUsableBounds(display, &usable);
    constexpr int kTitleBar = 64;
    const int fits = fitting_scale(usable.w, usable.h - kTitleBar);
    const int scale = options_.scale > 0 ? std::min(options_.scale, fits) : fits;
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, kScreenWidth * scale, kScreenHeight * scale);
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  } else {
    SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayBounds(display, &bounds) != 0) fail("cannot read the display's size", SDL_GetError());
    SDL_SetWindowBordered(w, SDL_FALSE);
    SDL_SetWindowPosition(w, bounds.x, bounds.y);
    SDL_SetWindowSize(w, std::max(bounds.w, kScreenWidth), std::max(bounds.h, kScreenHeight));
  }
}

SDL_Renderer* SdlBackend::accelerated_renderer(bool any) {
  SDL_Renderer* r = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r || any) return r;
  // A GL driver that rasterises on the processor copies the scaled screen slower than SDL's own
  // software renderer does.
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  const std::string gpu = name ? reinterpret_cast<const char*>(name) : "";
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (gpu.empty() || gpu.find(cpu) != std::string::npos) {
      SDL_DestroyRenderer(r);
      return nullptr;
    }
  }
  return r;
}

std::string SdlBackend::renderer_name() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name ? info.name : "";
}

void SdlBackend::toggle_full_screen() {
  options_.windowed = !options_.windowed;
  size_window();
}

Placement SdlBackend::placement() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return place_screen(w, h, options_.scale);
}

SDL_Point SdlBackend::screen_offset() const {
  const Placement p = placement();
  return SDL_Point{p.x, p.y};
}

std::vector<uint32_t> SdlBackend::read_screen() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  SDL_SetRenderTarget(renderer_.get(), screen_.get());
  SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kScreenWidth * 4);
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  return pixels;
}

std::vector<uint32_t> SdlBackend::read_window(int* width) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  *width = w;
  return pixels;
}

bool show_fatal_message(const std::string& text, SDL_Window* parent) {
  // The box runs a loop of its own, where SDL's handler would only note a request to end: a
  // SIGTERM or SIGINT while the box is up ends the program as its OK button does.
  for (const int sig : {SIGTERM, SIGINT}) std::signal(sig, [](int) { ::_exit(kFatalStatus); });
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), parent) == 0;
}

void SdlBackend::fatal_message(const std::string& text) { show_fatal_message(text, window_.get()); }

}  // namespace ql

#include "platform/sdl_backend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <stdexcept>

#include "platform/hand_pointer.h"

namespace ql {

namespace {

constexpr const char* kTitle = "Quiz Ladder";
// The game's voices, music and effects are 22,050 Hz mono: mixing at their own rate keeps the
// decoded sounds four times smaller than CD quality would, with nothing lost.
constexpr int kMixRate = 22050;
constexpr int kMixChannels = 1;
constexpr int kMixBufferSamples = 1024;
constexpr int64_t kTransitionFrameMs = 16;
constexpr size_t kTextCacheLimit = 512;  // rendered captions kept before the cache starts afresh

[[noreturn]] void fail(const std::string& what, const char* library_message) {
  throw std::runtime_error(what + ": " + library_message);
}

SDL_Rect to_sdl(const Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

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
  SDL_ShowWindow(window_.get());

  const CursorBits hand = hand_pointer_bits();
  hand_cursor_.reset(SDL_CreateCursor(hand.data.data(), hand.mask.data(), CursorBits::kSize, CursorBits::kSize,
                                      hand.hot_x, hand.hot_y));
  arrow_cursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
  if (arrow_cursor_) SDL_SetCursor(arrow_cursor_.get());

  open_audio();
  present(nullptr);
}

SdlBackend::~SdlBackend() {
  if (audio_open_) Mix_HaltChannel(-1);
  video_.reset();
  chunks_.clear();
  close_audio();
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

// The sound device: the system's, else SDL's silent "dummy" device, else no sound at all.
void SdlBackend::open_audio() {
  auto try_open = [this] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, kMixBufferSamples) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  audio_open_ = try_open();
  if (!audio_open_) {
    std::cerr << "quizladder: no sound device (" << SDL_GetError() << "); playing silently\n";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audio_open_ = try_open();
  }
  if (!audio_open_) return;
  Mix_AllocateChannels(2);
  sound_call_channel_ = 0;
  video_channel_ = 1;
  channel_used_ = {true, true};
}

void SdlBackend::close_audio() {
  if (!audio_open_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_open_ = false;
}

Mix_Chunk* SdlBackend::chunk_for(const std::filesystem::path& file) {
  const std::string key = file.string();
  if (const auto it = chunks_.find(key); it != chunks_.end()) return it->second.get();
  Owned<Mix_Chunk> chunk(Mix_LoadWAV(key.c_str()));
  if (!chunk) std::cerr << "quizladder: cannot play " << key << ": " << Mix_GetError() << '\n';
  return chunks_.emplace(key, std::move(chunk)).first->second.get();
}

int SdlBackend::open_player(std::string_view) {
  const auto free_slot = std::find(channel_used_.begin(), channel_used_.end(), false);
  const int channel = static_cast<int>(free_slot - channel_used_.begin());
  if (free_slot == channel_used_.end()) {
    channel_used_.push_back(true);
    if (audio_open_) Mix_AllocateChannels(static_cast<int>(channel_used_.size()));
  } else {
    *free_slot = true;
  }
  return channel;
}

void SdlBackend::close_player(int channel) {
  if (channel < 0 || channel >= static_cast<int>(channel_used_.size())) return;
  if (channel == sound_call_channel_ || channel == video_channel_) return;
  if (audio_open_) Mix_HaltChannel(channel);
  channel_used_[channel] = false;
}

void SdlBackend::play(int channel, const MediaFile& media) {
  if (!audio_open_ || channel < 0 || channel >= static_cast<int>(channel_used_.size())) return;
  Mix_HaltChannel(channel);
  if (!media.file) return;
  if (Mix_Chunk* chunk = chunk_for(*media.file)) Mix_PlayChannel(channel, chunk, 0);
}

bool SdlBackend::sound_call(const MediaFile& media) {
  if (!audio_open_ || !media.file) return false;
  Mix_Chunk* chunk = chunk_for(*media.file);
  if (!chunk) return false;
  Mix_HaltChannel(sound_call_channel_);
  return Mix_PlayChannel(sound_call_channel_, chunk, 0) >= 0;
}

bool SdlBackend::is_playing(int channel) const {
  return audio_open_ && channel >= 0 && channel < static_cast<int>(channel_used_.size()) &&
         Mix_Playing(channel) != 0;
}

void SdlBackend::video_open(const MediaFile& media) {
  video_close();
  video_ = std::make_unique<Video>();
  if (!media.file) return;
  std::optional<AudioTarget> target;
  if (audio_open_) {
    int rate = 0, channels = 0;
    uint16_t format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) target = AudioTarget{rate, channels};
  }
  if (!video_->decoder.open(*media.file, target)) {
    std::cerr << "quizladder: cannot play the video " << media.file->string() << ": " << video_->decoder.error()
              << '\n';
    return;
  }
  video_->sound = video_->decoder.take_audio();
  if (!video_->sound.empty()) {
    video_->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<uint8_t*>(video_->sound.data()),
                                          static_cast<uint32_t>(video_->sound.size() * sizeof(int16_t))));
  }
}

void SdlBackend::video_play() {
  if (!video_ || video_->playing) return;
  video_->playing = true;
  video_->started_ms = clock_.monotonic_ms();
  if (audio_open_ && video_->chunk) Mix_PlayChannel(video_channel_, video_->chunk.get(), 0);
  next_redraw_ms_ = video_->started_ms;
}

void SdlBackend::video_close() {
  if (!video_) return;
  if (audio_open_) Mix_HaltChannel(video_channel_);
  video_.reset();
}

void SdlBackend::update_video(int64_t now) {
  if (!video_ || !video_->playing) return;
  if (!video_->decoder.advance(now - video_->started_ms)) return;
  VideoDecoder& d = video_->decoder;
  int tw = 0, th = 0;
  if (video_->texture) SDL_QueryTexture(video_->texture.get(), nullptr, nullptr, &tw, &th);
  if (!video_->texture || tw != d.width() || th != d.height()) {
    video_->texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                            d.width(), d.height()));
  }
  if (video_->texture) SDL_UpdateTexture(video_->texture.get(), nullptr, d.rgb().data(), d.width() * 3);
}

void SdlBackend::picture_loaded(const Control&, const MediaFile& media) {
  if (media.file) file_texture(*media.file);
}

SDL_Texture* SdlBackend::file_texture(const std::filesystem::path& file) {
  const std::string key = file.string();
  if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second.get();
  Owned<SDL_Texture> texture(IMG_LoadTexture(renderer_.get(), key.c_str()));
  if (!texture) std::cerr << "quizladder: cannot read the picture " << key << ": " << IMG_GetError() << '\n';
  return pictures_.emplace(key, std::move(texture)).first->second.get();
}

SDL_Texture* SdlBackend::picture_texture(const std::string& asset_name) {
  if (asset_name.empty()) return nullptr;
  const auto file = assets_.resolve(asset_name);
  return file ? file_texture(*file) : nullptr;
}

const SdlBackend::TextEntry* SdlBackend::text_texture(const Control& control, TextStyle style) {
  TTF_Font* font = fonts_.get(control.font);
  if (!font || control.caption.empty()) return nullptr;
  const std::string key = control.caption + '\x1f' + fonts_.file_for(control.font).string() + '\x1f' +
                          std::to_string(font_pixels(control.font.size)) + '\x1f' +
                          std::to_string(control.fore.r) + ',' + std::to_string(control.fore.g) + ',' +
                          std::to_string(control.fore.b) + '\x1f' + std::to_string(static_cast<int>(style)) +
                          '\x1f' + std::to_string(control.rect.w) + 'x' + std::to_string(control.rect.h) + '\x1f' +
                          std::to_string(static_cast<int>(control.align)) + (control.wrap ? "w" : "n");
  if (const auto it = texts_.find(key); it != texts_.end()) return &it->second;
  if (texts_.size() >= kTextCacheLimit) texts_.clear();

  const TextImage image =
      render_text(font, control.caption, control.fore, style, control.rect.w, control.align, control.wrap, control.rect.h);
  TextEntry entry;
  entry.width = image.width;
  entry.height = image.height;
  entry.pad = image.pad;
  entry.text_height = image.text_height;
  if (image.width > 0 && image.height > 0) {
    entry.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          image.width, image.height));
    if (entry.texture) {
      SDL_UpdateTexture(entry.texture.get(), nullptr, image.argb.data(), image.width * 4);
      SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
  }
  return &texts_.emplace(key, std::move(entry)).first->second;
}

void SdlBackend::present(const View* view) {
  SDL_Renderer* r = renderer_.get();
  const int64_t now = clock_.monotonic_ms();
  next_redraw_ms_ = INT64_MAX;
  if (view) {
    update_video(now);
    SDL_SetRenderTarget(r, screen_.get());
    draw_view(*view, now);
    SDL_SetRenderTarget(r, nullptr);
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (view) {
    const Placement p = placement();
    const SDL_Rect where{p.x, p.y, kScreenWidth * p.scale, kScreenHeight * p.scale};
    SDL_RenderCopy(r, screen_.get(), nullptr, &where);
  }
  SDL_RenderPresent(r);
  if (video_ && video_->playing) {
    if (const auto next = video_->decoder.next_picture_ms()) {
      next_redraw_ms_ = std::min(next_redraw_ms_, video_->started_ms + *next);
    }
  }
}

void SdlBackend::draw_view(const View& view, int64_t now) {
  SDL_Renderer* r = renderer_.get();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, view.back_color.r, view.back_color.g, view.back_color.b, 255);
  SDL_RenderClear(r);
  if (SDL_Texture* back = picture_texture(view.background)) SDL_RenderCopy(r, back, nullptr, nullptr);

  std::map<std::string, FxState> seen;
  if (view.controls) {
    for (const Control& c : *view.controls) {
      if (!c.visible) continue;
      if (c.kind == ControlKind::FxImage) {
        const std::string key = view.name + '/' + c.name + '/' + std::to_string(c.index);
        FxState state;
        if (const auto it = fx_.find(key); it != fx_.end()) state = it->second;
        if (state.changed_ms != c.picture_changed_ms || state.shown != c.picture) {
          state.previous = state.shown == c.picture ? std::string() : state.shown;
          state.shown = c.picture;
          state.changed_ms = c.picture_changed_ms;
        }
        seen[key] = state;
      }
    }
  }
  fx_ = std::move(seen);

  if (view.controls) {
    for (const Control& c : *view.controls) {
      if (c.visible) draw_control(view, c, now);
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
}

void SdlBackend::draw_control(const View& view, const Control& c, int64_t now) {
  SDL_Renderer* r = renderer_.get();
  const SDL_Rect rect = to_sdl(c.rect);
  switch (c.kind) {
    case ControlKind::Picture:
    case ControlKind::PictureBox:
      if (SDL_Texture* t = picture_texture(c.picture)) SDL_RenderCopy(r, t, nullptr, &rect);
      break;
    case ControlKind::Label:
      draw_label(c, TextStyle::Plain, false);
      break;
    case ControlKind::FxLabel:
      draw_label(c, text_style_for(c.effect), true);
      break;
    case ControlKind::FxImage:
      draw_fx_image(view, c, now);
      break;
    case ControlKind::Video:
      draw_video(c);
      break;
  }
}

void SdlBackend::draw_label(const Control& c, TextStyle style, bool center_vertically) {
  SDL_Renderer* r = renderer_.get();
  const SDL_Rect rect = to_sdl(c.rect);
  if (!c.transparent) {
    SDL_SetRenderDrawColor(r, c.back.r, c.back.g, c.back.b, 255);
    SDL_RenderFillRect(r, &rect);
  }
  const TextEntry* text = text_texture(c, style);
  if (!text || !text->texture) return;
  int top = rect.y;
  if (center_vertically && text->text_height < rect.h) top += (rect.h - text->text_height) / 2;
  // Effects may spill a little past the label; plain text stays inside it.
  const int spill = style == TextStyle::Plain ? 0 : text->pad;
  const SDL_Rect clip{rect.x - spill, rect.y - spill, rect.w + 2 * spill, rect.h + 2 * spill};
  SDL_RenderSetClipRect(r, &clip);
  const SDL_Rect where{rect.x - text->pad, top - text->pad, text->width, text->height};
  SDL_RenderCopy(r, text->texture.get(), nullptr, &where);
  SDL_RenderSetClipRect(r, nullptr);
}

void SdlBackend::draw_fx_image(const View& view, const Control& c, int64_t now) {
  SDL_Renderer* r = renderer_.get();
  const SDL_Rect rect = to_sdl(c.rect);
  const std::string key = view.name + '/' + c.name + '/' + std::to_string(c.index);
  const FxState& state = fx_[key];
  SDL_Texture* picture = picture_texture(c.picture);
  const Transition transition = transition_for(c.effect, c.effect_setting);
  const int64_t length = transition_ms(transition);
  const int64_t elapsed = now - c.picture_changed_ms;
  if (elapsed >= length || elapsed < 0) {
    if (picture) SDL_RenderCopy(r, picture, nullptr, &rect);
    return;
  }
  if (SDL_Texture* old = picture_texture(state.previous)) SDL_RenderCopy(r, old, nullptr, &rect);
  if (picture) {
    SDL_RenderSetClipRect(r, &rect);
    draw_transition(r, picture, rect, transition, static_cast<double>(elapsed) / static_cast<double>(length));
    SDL_RenderSetClipRect(r, nullptr);
  }
  next_redraw_ms_ = std::min(next_redraw_ms_, now + kTransitionFrameMs);
}

void SdlBackend::draw_video(const Control& c) {
  SDL_Renderer* r = renderer_.get();
  const SDL_Rect rect = to_sdl(c.rect);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderFillRect(r, &rect);
  if (video_ && video_->texture && video_->decoder.has_picture())
    SDL_RenderCopy(r, video_->texture.get(), nullptr, &rect);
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
        if (k == kKeys.end()) return std::nullopt;
        in.key = k->second;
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

void SdlBackend::fatal_message(const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), window_.get()) != 0) {
    std::cerr << "quizladder: " << text << '\n';
  }
}

}  // namespace ql

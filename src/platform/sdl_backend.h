// The real game's backend: an SDL window with the 640 x 480 screen centred on a black
// backdrop, JPEG pictures, TrueType labels, effect widgets, mixer sound and AVI video.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/budget_cache.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/effects.h"
#include "platform/text_render.h"
#include "platform/video.h"

namespace ql {

// Which of SDL's renderers draws the window.
enum class RendererChoice {
  Automatic,  // the software renderer, unless the screen is scaled up and a real GPU is present
  Software,
  Accelerated,  // SDL's accelerated renderer (OpenGL), whatever draws behind it
};

struct SdlOptions {
  bool windowed = false;  // a window at the chosen scale instead of the full-screen backdrop
  std::filesystem::path fonts_dir;
  int scale = 0;  // whole factor of the 640 x 480 screen; 0: the largest that fits
  RendererChoice renderer = RendererChoice::Automatic;
};

// A fatal message in a box of its own, over `parent` when there is one; works before SDL is
// started, so a failure before the window opens is shown too. False when no box can be shown
// (no display). From then on SIGTERM and SIGINT end the program with kFatalStatus, the status
// the program ends with once the box is closed.
inline constexpr int kFatalStatus = 1;
bool show_fatal_message(const std::string& text, SDL_Window* parent = nullptr);

class SdlBackend final : public Backend {
 public:
  // Throws std::runtime_error with the library's message when SDL cannot start.
  SdlBackend(const Clock& clock, const AssetIndex& assets, SdlOptions options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int open_player(std::string_view player_name) override;
  void close_player(int channel) override;
  void play(int channel, const MediaFile& media) override;
  bool sound_call(const MediaFile& media) override;

  void video_open(const MediaFile& media) override;
  void video_play() override;
  void video_close() override;
  void set_muted(bool muted) override;
  void hold_sounds_for_next_frame() override { holding_sounds_ = true; }

  void picture_loaded(const Control& control, const MediaFile& media) override;
  void prepare_sound(const MediaFile& media) override;
  void prepare_picture(const MediaFile& media) override;
  void prepare_label(const Control& control) override;
  // True while prepared sounds or pictures wait to be made ready.
  bool preparing() const { return !to_prepare_.empty(); }
  // What the screen shows stays loaded; beyond these budgets (a few screens' worth of pictures),
  // what was shown longest ago is dropped and read again if it comes back: over a session the
  // game shows far more pictures and captions than it needs at once.
  static constexpr std::size_t kPictureBudgetBytes = 5 * 1024 * 1024;
  static constexpr std::size_t kTextBudgetBytes = 1024 * 1024;

  void present(const View* view) override;
  std::optional<Input> wait_input(int timeout_ms) override;
  void set_hand_pointer(bool hand) override;
  int64_t next_redraw_ms() const override { return next_redraw_ms_; }
  void fatal_message(const std::string& text) override;

  // Where the top-left corner of the 640 x 480 screen lies in the window.
  SDL_Point screen_offset() const;
  // The screen's scale and place in the window's drawing area.
  Placement placement() const;
  // Between the full-screen backdrop and a window at the chosen scale (F11, Alt+Enter).
  void toggle_full_screen();
  bool full_screen() const { return !options_.windowed; }
  // The renderer drawing the window, as SDL names it ("software", "opengl", ...).
  std::string renderer_name() const;
  // The screen as last drawn, ARGB8888, 640 x 480 pixels.
  std::vector<uint32_t> read_screen();
  // The whole window as last presented, ARGB8888, row by row.
  std::vector<uint32_t> read_window(int* width);
  // True while the channel is sounding (false when there is no sound at all).
  bool is_playing(int channel) const;
  // Opens the sound device when it is closed; false when the game plays silently.
  bool has_audio() { return audio_ready(); }

 private:
  struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  template <typename T>
  using Owned = std::unique_ptr<T, SdlDeleter>;

  // Start-up and shut-down of the libraries, in order.
  struct SdlLibrary {
    SdlLibrary();
    ~SdlLibrary();
  };
  struct ImageLibrary {
    ImageLibrary();
    ~ImageLibrary();
  };
  struct TextLibrary {
    TextLibrary();
    ~TextLibrary();
  };

  // What an effect image showed, to draw under a new picture while it comes in.
  struct FxState {
    std::string shown;
    std::string previous;
    int64_t changed_ms = 0;
  };

  struct TextEntry {
    Owned<SDL_Texture> texture;
    int width = 0, height = 0, pad = 0, text_height = 0;
  };

  struct Video {
    VideoDecoder decoder;
    Owned<SDL_Texture> texture;
    std::vector<int16_t> sound;  // the chunk below plays from this buffer
    Owned<Mix_Chunk> chunk;
    bool playing = false;
    int64_t started_ms = 0;
  };

  // The sound device, opened when it is closed; false when there is none.
  bool audio_ready();
  void close_audio();
  // Closes the sound device once nothing has sounded for a while; the milliseconds until it
  // should be looked at again, or -1 when it is closed. Called while the game waits.
  int rest_quiet_audio();
  // Whether a sound is long enough to play from its file; learnt once per file.
  bool long_sound(const std::string& file);
  // Plays a long sound on `channel` from its file as it goes, instead of decoding it whole;
  // false when the sound is short or the one stream is taken (then it is decoded).
  bool stream(int channel, const std::string& file);
  // Stops what `channel` plays, whether decoded or streamed.
  void halt(int channel);
  // The sound decoded once and kept; `to_play` when it is about to play, else it is prepared.
  Mix_Chunk* chunk_for(const std::filesystem::path& file, bool to_play = true);
  // Makes the oldest prepared sound or picture ready.
  void prepare_next();
  void forget_large_sounds(const std::string& coming, bool awaited_coming);
  // Plays a voice the game spoke itself; its chunk lives until the channel plays something else.
  void play_spoken(int channel, const SpokenSound& sound);
  SDL_Texture* picture_texture(const std::string& asset_name);
  SDL_Texture* file_texture(const std::filesystem::path& file);
  const TextEntry* text_texture(const Control& control, TextStyle style);
  // How a label's text is drawn: plain, or in its effect's style.
  static TextStyle label_style(const Control& control);

  void draw_view(const View& view, int64_t now);
  void draw_control(const View& view, const Control& control, int64_t now);
  void draw_label(const Control& control);
  void draw_fx_image(const View& view, const Control& control, int64_t now);
  void draw_video(const Control& control);
  void update_video(int64_t now);
  std::optional<Input> translate(const SDL_Event& event) const;
  // A gamepad's buttons and left stick as the keys they stand for; pads come and go here.
  std::optional<Input> pad_input(const SDL_Event& event);
  void size_window();
  // The accelerated renderer, when it draws on a real GPU (or `any` is set); null otherwise.
  SDL_Renderer* accelerated_renderer(bool any);

  const Clock& clock_;
  const AssetIndex& assets_;
  SdlOptions options_;
  SdlLibrary sdl_;
  ImageLibrary image_;
  TextLibrary text_;
  // The device's format, which every loaded sound is in.
  struct AudioFormat {
    int rate = 0;
    uint16_t format = 0;
    int channels = 0;
    bool operator==(const AudioFormat&) const = default;
  };
  bool audio_started_ = false;   // SDL's sound is started; the device may be resting
  bool audio_open_ = false;      // the device is open and mixing
  bool audio_given_up_ = false;  // no device could be opened: the game plays silently
  AudioFormat audio_format_;
  std::optional<uint64_t> quiet_since_ms_;  // SDL ticks since when nothing has sounded
  bool muted_ = false;                      // the game's mute: the video's channel silent
  Owned<SDL_Window> window_;
  Owned<SDL_Renderer> renderer_;
  Owned<SDL_Texture> screen_;  // the 640 x 480 screen, drawn then copied onto the backdrop
  Owned<SDL_Cursor> hand_cursor_;
  Owned<SDL_Cursor> arrow_cursor_;
  bool hand_shown_ = false;
  std::vector<Owned<SDL_GameController>> pads_;
  bool pads_started_ = false;
  void start_pads();
  int stick_x_ = 0, stick_y_ = 0;  // where the left stick is pushed: -1, 0 or 1 on each axis

  FontSet fonts_;
  // Pictures by file path (null: unreadable) and rendered captions, within their budgets.
  BudgetCache<Owned<SDL_Texture>> pictures_{kPictureBudgetBytes};
  BudgetCache<TextEntry> texts_{kTextBudgetBytes};
  std::unordered_map<std::string, Owned<Mix_Chunk>> chunks_;  // by file path; null: unreadable
  std::unordered_map<int, Owned<Mix_Chunk>> spoken_chunks_;   // by channel: the voice it plays
  struct LargeSound {
    std::string key;           // in chunks_
    bool heard_again = false;  // played again since it was loaded
    bool awaited = false;      // prepared and not played yet: kept until it plays
  };
  std::vector<LargeSound> large_chunks_;  // oldest heard first
  // The long sound playing from its file (SDL's one music stream), and its channel.
  Owned<Mix_Music> stream_;
  int stream_channel_ = -1;
  std::unordered_map<std::string, bool> long_sounds_;  // by file path: whether it is long
  std::map<std::string, FxState> fx_;
  struct Preparation {
    enum class Kind { Sound, Picture, Label } kind = Kind::Sound;
    std::filesystem::path file;  // a sound's or a picture's
    Control label;               // a label's
  };
  std::deque<Preparation> to_prepare_;  // oldest first

  std::vector<bool> channel_used_;
  // Sounds asked for while held (see hold_sounds_for_next_frame), in order; they start in the
  // first wait for input after the frame.
  struct HeldSound {
    int channel;  // a player's, or the sound call's
    bool call;    // a sound call
    MediaFile media;
  };
  bool holding_sounds_ = false;
  std::vector<HeldSound> held_sounds_;
  void start_held_sounds();
  int sound_call_channel_ = -1;
  int video_channel_ = -1;
  std::unique_ptr<Video> video_;

  int64_t next_redraw_ms_ = INT64_MAX;
};

}  // namespace ql

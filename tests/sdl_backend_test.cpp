// The SDL backend under Xvfb (1024 x 768) with SDL's dummy sound driver.
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <tuple>

#include "ogg_sound.h"
#include "platform/effects.h"
#include "platform/hand_pointer.h"
#include "platform/sdl_backend.h"
#include "platform/video.h"

namespace ql {
namespace {

namespace fs = std::filesystem;

constexpr Color kBlue{0, 0, 200};
constexpr Color kRed{220, 0, 0};
constexpr Color kGrey{128, 128, 128};

Color pixel_at(const std::vector<uint32_t>& screen, int x, int y) {
  const uint32_t p = screen[static_cast<size_t>(y) * kScreenWidth + x];
  return Color{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

bool near(Color a, Color b, int tolerance = 24) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void write_jpeg(const fs::path& file, int w, int h, Color c) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
  ASSERT_EQ(IMG_SaveJPG(s, file.c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// `seconds` of a 440 Hz tone, 22,050 Hz mono 16-bit.
void write_wav(const fs::path& file, int seconds = 1) {
  fs::create_directories(file.parent_path());
  constexpr uint32_t rate = 22050;
  std::vector<int16_t> samples(static_cast<size_t>(rate) * seconds);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / rate));
  }
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), data_bytes);
}

void encode(AVCodecContext* enc, AVFrame* frame, AVFormatContext* oc, AVStream* stream) {
  ASSERT_GE(avcodec_send_frame(enc, frame), 0);
  AVPacket* pkt = av_packet_alloc();
  while (avcodec_receive_packet(enc, pkt) == 0) {
    av_packet_rescale_ts(pkt, enc->time_base, stream->time_base);
    pkt->stream_index = stream->index;
    ASSERT_GE(av_interleaved_write_frame(oc, pkt), 0);
  }
  av_packet_free(&pkt);
}

constexpr int kVideoFps = 10;
constexpr int kAudioRate = 22050;

// An AVI of solid-colour frames at 10 a second (MPEG-4 part 2) with a PCM tone.
void write_avi(const fs::path& file, const std::vector<Color>& frames) {
  fs::create_directories(file.parent_path());
  AVFormatContext* oc = nullptr;
  ASSERT_GE(avformat_alloc_output_context2(&oc, nullptr, "avi", file.c_str()), 0);

  const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  ASSERT_NE(vcodec, nullptr);
  AVStream* vs = avformat_new_stream(oc, nullptr);
  AVCodecContext* ve = avcodec_alloc_context3(vcodec);
  ve->width = 64;
  ve->height = 48;
  ve->pix_fmt = AV_PIX_FMT_YUV420P;
  ve->time_base = {1, kVideoFps};
  ve->framerate = {kVideoFps, 1};
  ve->gop_size = 1;
  ve->flags |= AV_CODEC_FLAG_QSCALE;
  ve->global_quality = FF_QP2LAMBDA * 2;
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) ve->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  ASSERT_GE(avcodec_open2(ve, vcodec, nullptr), 0);
  avcodec_parameters_from_context(vs->codecpar, ve);
  vs->time_base = ve->time_base;

  const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
  AVStream* as = avformat_new_stream(oc, nullptr);
  AVCodecContext* ae = avcodec_alloc_context3(acodec);
  ae->sample_fmt = AV_SAMPLE_FMT_S16;
  ae->sample_rate = kAudioRate;
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  av_channel_layout_copy(&ae->ch_layout, &mono);
  ae->time_base = {1, kAudioRate};
  ASSERT_GE(avcodec_open2(ae, acodec, nullptr), 0);
  avcodec_parameters_from_context(as->codecpar, ae);
  as->time_base = ae->time_base;

  ASSERT_GE(avio_open(&oc->pb, file.c_str(), AVIO_FLAG_WRITE), 0);
  ASSERT_GE(avformat_write_header(oc, nullptr), 0);

  AVFrame* picture = av_frame_alloc();
  picture->format = ve->pix_fmt;
  picture->width = ve->width;
  picture->height = ve->height;
  ASSERT_GE(av_frame_get_buffer(picture, 0), 0);
  AVFrame* sound = av_frame_alloc();
  sound->format = ae->sample_fmt;
  sound->sample_rate = kAudioRate;
  av_channel_layout_copy(&sound->ch_layout, &mono);
  sound->nb_samples = kAudioRate / kVideoFps;
  ASSERT_GE(av_frame_get_buffer(sound, 0), 0);

  for (size_t i = 0; i < frames.size(); ++i) {
    const Color c = frames[i];
    // BT.601 studio range, as the decoder's converter expects.
    const int y = static_cast<int>(std::lround(16 + 0.257 * c.r + 0.504 * c.g + 0.098 * c.b));
    const int u = static_cast<int>(std::lround(128 - 0.148 * c.r - 0.291 * c.g + 0.439 * c.b));
    const int v = static_cast<int>(std::lround(128 + 0.439 * c.r - 0.368 * c.g - 0.071 * c.b));
    ASSERT_GE(av_frame_make_writable(picture), 0);
    for (int row = 0; row < ve->height; ++row) std::fill_n(picture->data[0] + row * picture->linesize[0], ve->width, y);
    for (int row = 0; row < ve->height / 2; ++row) {
      std::fill_n(picture->data[1] + row * picture->linesize[1], ve->width / 2, u);
      std::fill_n(picture->data[2] + row * picture->linesize[2], ve->width / 2, v);
    }
    picture->pts = static_cast<int64_t>(i);
    encode(ve, picture, oc, vs);

    ASSERT_GE(av_frame_make_writable(sound), 0);
    auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
    for (int s = 0; s < sound->nb_samples; ++s) samples[s] = static_cast<int16_t>((s % 50) * 200 - 5000);
    sound->pts = static_cast<int64_t>(i) * sound->nb_samples;
    encode(ae, sound, oc, as);
  }
  encode(ve, nullptr, oc, vs);
  encode(ae, nullptr, oc, as);
  ASSERT_GE(av_write_trailer(oc), 0);
  avio_closep(&oc->pb);
  av_frame_free(&picture);
  av_frame_free(&sound);
  avcodec_free_context(&ve);
  avcodec_free_context(&ae);
  avformat_free_context(oc);
}

const std::vector<Color> kFrameColors = {
    {255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
    {0, 255, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128},
};

class SdlBackendTest : public ::testing::Test {
 protected:
  // SDL loads the GL libraries (and Mesa its software driver) when it opens a window and
  // unloads them at SDL_Quit, leaving their leftovers in unmapped code the leak checker cannot
  // name; holding them open keeps those leftovers matched by tests/lsan.supp. A library that
  // is not there is simply not held.
  static void SetUpTestSuite() {
    constexpr std::array<const char*, 3> kHeld = {"libGL.so.1", "libGLX_mesa.so.0",
                                                  "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    for (const char* library : kHeld) dlopen(library, RTLD_NOW | RTLD_NODELETE);
  }

  void SetUp() override {
    root_ = fs::temp_directory_path() / ("ql_sdl_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    write_jpeg(root_ / "img" / "Blue.JPG", kScreenWidth, kScreenHeight, kBlue);
    write_jpeg(root_ / "img" / "red.jpg", 40, 30, kRed);
    write_wav(root_ / "sons" / "tone.wav");
    write_avi(root_ / "videos" / "clip.avi", kFrameColors);
    assets_ = AssetIndex(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  MediaFile media(const std::string& name) const { return MediaFile{name, assets_.resolve(name)}; }

  fs::path root_;
  AssetIndex assets_;
  VirtualClock clock_;
};

View make_view(const std::vector<Control>& controls, std::string background = "\\IMG\\blue.jpg") {
  View v;
  v.name = "test";
  v.background = std::move(background);
  v.back_color = kGrey;
  v.controls = &controls;
  return v;
}

struct WindowCase {
  bool windowed;
  SDL_Point offset;
  int window_w, window_h;
};

TEST_F(SdlBackendTest, CentresTheScreenAndMapsTheMouseIntoIt) {
  for (const WindowCase& c : {WindowCase{false, {192, 144}, 1024, 768}, WindowCase{true, {0, 0}, 640, 480}}) {
    SCOPED_TRACE(c.windowed ? "windowed" : "full screen");
    SdlBackend backend(clock_, assets_, SdlOptions{c.windowed, {}});
    const SDL_Point offset = backend.screen_offset();
    EXPECT_EQ(offset.x, c.offset.x);
    EXPECT_EQ(offset.y, c.offset.y);
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, c.window_w);
    EXPECT_EQ(h, c.window_h);

    while (backend.wait_input(0)) {
    }
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = c.offset.x + 8;
    e.button.y = c.offset.y + 6;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = c.offset.x - 10;
    e.motion.y = c.offset.y + 479;
    SDL_PushEvent(&e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_q;
    SDL_PushEvent(&key);
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&key);
    for (const SDL_Keycode sym : {SDLK_F2, SDLK_KP_3, SDLK_RETURN, SDLK_LEFT}) {
      key.key.keysym.sym = sym;
      SDL_PushEvent(&key);
    }

    auto down = backend.wait_input(100);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, InputKind::MouseDown);
    EXPECT_EQ(down->x, 8);
    EXPECT_EQ(down->y, 6);
    EXPECT_EQ(down->button, 1);
    auto move = backend.wait_input(100);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, InputKind::MouseMove);
    EXPECT_EQ(move->x, -10);
    EXPECT_EQ(move->y, 479);
    auto letter = backend.wait_input(100);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->key, KeyCode::Letter);
    EXPECT_EQ(letter->letter, 'Q');
    auto back = backend.wait_input(100);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->key, KeyCode::Backspace);
    const std::pair<KeyCode, int> keys[] = {
        {KeyCode::Function, 2}, {KeyCode::Digit, 3}, {KeyCode::Enter, 0}, {KeyCode::Left, 0}};
    for (const auto& [code, number] : keys) {
      auto in = backend.wait_input(100);
      ASSERT_TRUE(in);
      EXPECT_EQ(in->key, code);
      EXPECT_EQ(in->number, number);
    }
  }
}

TEST_F(SdlBackendTest, F11AndAltEnterSwitchBetweenFullScreenAndAWindow) {
  SdlBackend backend(clock_, assets_, SdlOptions{false, {}});
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  auto size = [&] {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return std::pair{w, h};
  };
  while (backend.wait_input(0)) {
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&key);
  auto in = backend.wait_input(100);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->kind, InputKind::Expose);  // redrawn, and no key for the game
  EXPECT_FALSE(backend.full_screen());
  EXPECT_EQ(size(), (std::pair{640, 480}));  // the 1024 x 768 display holds scale 1 only

  while (backend.wait_input(50)) {  // the window's own events of the change
  }
  key.key.keysym.sym = SDLK_RETURN;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  in = backend.wait_input(100);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->kind, InputKind::Expose);
  EXPECT_TRUE(backend.full_screen());
  EXPECT_EQ(size(), (std::pair{1024, 768}));
  EXPECT_EQ(backend.screen_offset().x, 192);
}

// A scale the 1024 x 768 display cannot hold is cut down to one it can, and the player is told
// which; a scale that fits is used without a word.
TEST_F(SdlBackendTest, ScaleLargerThanTheDisplayIsCutDownAndSaidSo) {
  const struct {
    bool windowed;
    int scale;
    std::string told;
  } cases[] = {
      {false, 3, "quizladder: scale 3 does not fit the display; playing at scale 1\n"},
      {true, 8, "quizladder: scale 8 does not fit the display; playing at scale 1\n"},
      {false, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    testing::internal::CaptureStderr();
    SdlBackend backend(clock_, assets_, SdlOptions{c.windowed, {}, c.scale});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend.placement().scale, 1);
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    EXPECT_EQ(told.find("does not fit") != std::string::npos, !c.told.empty()) << told;
  }
}

// Run by its own test entry on a 1920 x 1080 display, where the screen is drawn twice as large.
TEST_F(SdlBackendTest, ScaledScreenHasSharpPixelsAndClicksMapBack) {
  SdlBackend backend(clock_, assets_, SdlOptions{false, {}, 2});
  const Placement p = backend.placement();
  if (p.scale != 2) GTEST_SKIP() << "the display cannot hold the screen at scale 2";
  std::vector<Control> controls(1);
  controls[0].kind = ControlKind::PictureBox;
  controls[0].rect = {100, 100, 80, 60};
  controls[0].picture = "\\img\\RED.jpg";
  View view = make_view(controls);
  backend.present(&view);
  int width = 0;
  const auto window = backend.read_window(&width);
  auto at = [&](int x, int y) {
    const uint32_t v = window[static_cast<size_t>(y) * width + x];
    return Color{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  };
  // Screen pixel 99 is the backdrop's blue, 100 the picture's red: both window pixels of each
  // are wholly one or the other, with no blend at the edge.
  for (const int dx : {0, 1}) {
    EXPECT_TRUE(near(at(p.x + 2 * 99 + dx, p.y + 2 * 120), kBlue));
    EXPECT_TRUE(near(at(p.x + 2 * 100 + dx, p.y + 2 * 120), kRed));
  }
  EXPECT_TRUE(near(at(p.x - 1, p.y), Color{0, 0, 0}));  // the black backdrop around it

  while (backend.wait_input(0)) {
  }
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = p.x + 2 * 100 + 1;
  e.button.y = p.y + 2 * 50 + 1;
  SDL_PushEvent(&e);
  const auto down = backend.wait_input(100);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->x, 100);
  EXPECT_EQ(down->y, 50);
}

TEST_F(SdlBackendTest, DrawsPicturesAndSkipsMissingOnes) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  std::vector<Control> controls(3);
  controls[0].kind = ControlKind::PictureBox;
  controls[0].rect = {100, 100, 80, 60};
  controls[0].picture = "\\img\\RED.jpg";
  controls[1].kind = ControlKind::Picture;  // a click zone
  controls[1].rect = {300, 100, 80, 60};
  controls[2].kind = ControlKind::Picture;
  controls[2].rect = {400, 100, 80, 60};
  controls[2].picture = "\\img\\missing.jpg";
  View view = make_view(controls);
  backend.present(&view);
  auto screen = backend.read_screen();
  EXPECT_TRUE(near(pixel_at(screen, 5, 5), kBlue));
  EXPECT_TRUE(near(pixel_at(screen, 140, 130), kRed));
  EXPECT_TRUE(near(pixel_at(screen, 340, 130), kBlue));
  EXPECT_TRUE(near(pixel_at(screen, 440, 130), kBlue));

  controls[0].visible = false;
  View bare = make_view(controls, "\\img\\nothing.jpg");
  backend.present(&bare);
  screen = backend.read_screen();
  EXPECT_TRUE(near(pixel_at(screen, 5, 5), kGrey, 0));
  EXPECT_TRUE(near(pixel_at(screen, 140, 130), kGrey, 0));
  backend.present(nullptr);
}

TEST_F(SdlBackendTest, TheFocusIsFramedAndTheButtonUnderThePointerBrightens) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  std::vector<Control> controls(2);
  controls[0].rect = {100, 100, 80, 60};
  controls[0].picture = "\\img\\red.jpg";
  controls[1].rect = {300, 100, 80, 60};
  controls[1].picture = "\\img\\red.jpg";
  View view = make_view(controls);
  view.focus = controls[0].rect;
  view.hover = controls[1].lit_patch();
  backend.present(&view);
  const auto screen = backend.read_screen();
  // The frame stands just outside the focused control, on all four sides; inside, it is as drawn.
  for (const auto& [x, y] : {std::pair{97, 130}, {182, 130}, {140, 97}, {140, 162}})
    EXPECT_FALSE(near(pixel_at(screen, x, y), kBlue)) << x << "," << y;
  EXPECT_TRUE(near(pixel_at(screen, 140, 130), kRed));
  EXPECT_TRUE(near(pixel_at(screen, 90, 130), kBlue));
  // The hovered one is lighter than its picture, its surroundings untouched.
  const Color lit = pixel_at(screen, 340, 130);
  EXPECT_GT(lit.g + lit.b, 40);
  EXPECT_GE(lit.r, kRed.r - 24);
  EXPECT_TRUE(near(pixel_at(screen, 296, 130), kBlue));
  // A round button lights up round: the corners of its picture stay as drawn.
  view.hover = Lit{LitShape::Disc, controls[1].rect};
  backend.present(&view);
  const auto disc = backend.read_screen();
  EXPECT_TRUE(near(pixel_at(disc, 312, 101), kRed));
  EXPECT_FALSE(near(pixel_at(disc, 340, 130), kRed));
  backend.present(nullptr);
}

// A gamepad's buttons and left stick arrive as the keys they stand for; pads plugged in while
// the game runs are taken up, and one unplugged is let go.
TEST_F(SdlBackendTest, AGamepadsButtonsAndStickArriveAsKeys) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const auto drain = [&] {
    std::vector<KeyCode> keys;
    while (auto in = backend.wait_input(50))
      if (in->kind == InputKind::Key) keys.push_back(in->key);
    return keys;
  };
  for (int plugged = 0; plugged < 2; ++plugged) {  // the second time: plugged in again
    SCOPED_TRACE(plugged);
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(drain().empty());
    const std::pair<SDL_GameControllerButton, KeyCode> buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::Right},
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Enter},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::ShoulderLeft},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::ShoulderRight},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::None},  // no meaning in the game
    };
    for (const auto& [button, key] : buttons) {
      SDL_JoystickSetVirtualButton(pad, button, 1);
      const auto down = drain();
      SDL_JoystickSetVirtualButton(pad, button, 0);
      EXPECT_TRUE(drain().empty());
      EXPECT_EQ(down, key == KeyCode::None ? std::vector<KeyCode>{} : std::vector<KeyCode>{key}) << button;
    }
    // The stick: once per push past the edge, however long it is held or wobbles there.
    const std::tuple<SDL_GameControllerAxis, int, std::vector<KeyCode>> moves[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, {KeyCode::Left}},
        {SDL_CONTROLLER_AXIS_LEFTX, -18000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, -31000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, {KeyCode::Right}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, {KeyCode::Down}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, {}},
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, {KeyCode::Up}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, {}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}},
    };
    for (const auto& [axis, value, keys] : moves) {
      SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(value));
      EXPECT_EQ(drain(), keys) << axis << " at " << value;
    }
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    EXPECT_TRUE(drain().empty());
  }
}

// The columns and rows of the screen where a label left pixels that differ from the backdrop.
struct Ink {
  int left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
  std::set<uint32_t> colors;
};

Ink ink_of(const std::vector<uint32_t>& screen, Color backdrop) {
  Ink ink;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const Color c = pixel_at(screen, x, y);
      if (c == backdrop) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.colors.insert(screen[static_cast<size_t>(y) * kScreenWidth + x] & 0xffffffu);
    }
  }
  return ink;
}

TEST_F(SdlBackendTest, LabelsAlignAndWrapInsideTheirRectangle) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  struct Case {
    Align align;
    std::string caption;
    bool wrap;
  };
  const Rect rect{200, 100, 240, 80};
  for (const Case& c :
       {Case{Align::Left, "Left", true}, Case{Align::Center, "Centre", true}, Case{Align::Right, "Right", true},
        Case{Align::Left, "Which of these words are long enough to wrap twice here", true}}) {
    SCOPED_TRACE(c.caption);
    std::vector<Control> controls(1);
    controls[0].kind = ControlKind::Label;
    controls[0].rect = rect;
    controls[0].caption = c.caption;
    controls[0].font = Font{"Arial", 12, true};
    controls[0].align = c.align;
    controls[0].wrap = c.wrap;
    View view = make_view(controls, "");
    backend.present(&view);
    const Ink ink = ink_of(backend.read_screen(), kGrey);
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    EXPECT_GE(ink.left, rect.x);
    EXPECT_LT(ink.right, rect.x + rect.w);
    EXPECT_GE(ink.top, rect.y);
    EXPECT_LT(ink.bottom, rect.y + rect.h);
    const int line = font_pixels(12);
    switch (c.align) {
      case Align::Left:
        EXPECT_LT(ink.left, rect.x + 4);
        break;
      case Align::Right:
        EXPECT_GT(ink.right, rect.x + rect.w - 5);
        break;
      case Align::Center:
        EXPECT_NEAR((ink.left + ink.right) / 2.0, rect.x + rect.w / 2.0, 3.0);
        break;
    }
    if (c.caption.size() > 40) {
      EXPECT_GT(ink.bottom - ink.top, 2 * line);
    } else {
      EXPECT_LT(ink.bottom - ink.top, line + 2);
    }
  }
}

TEST_F(SdlBackendTest, EachTextEffectLooksDifferent) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  std::set<std::vector<uint32_t>> looks;
  std::set<TextStyle> styles;
  for (int effect : {0, 1, 2, 3, 4, 86}) {
    SCOPED_TRACE(effect);
    std::vector<Control> controls(1);
    controls[0].kind = ControlKind::FxLabel;
    controls[0].rect = {100, 200, 265, 19};
    controls[0].caption = "Answer text";
    controls[0].font = Font{"Arial", 8.25, true};
    controls[0].effect = effect;
    View view = make_view(controls, "");
    backend.present(&view);
    const auto screen = backend.read_screen();
    const Ink ink = ink_of(screen, kGrey);
    ASSERT_GE(ink.right, 0);
    EXPECT_TRUE(ink.colors.count(0xffffffu)) << "the text itself is white";
    if (styles.insert(text_style_for(effect)).second) {
      EXPECT_TRUE(looks.insert(screen).second);
    }
  }
  EXPECT_GE(styles.size(), 5u);
}

TEST_F(SdlBackendTest, FxImageTransitionsRunOnTheClock) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  std::set<std::vector<uint32_t>> middles;
  std::set<Transition> kinds;
  const Rect rect{200, 150, 200, 150};
  for (int effect = 0; effect < 5; ++effect) {
    SCOPED_TRACE(effect);
    std::vector<Control> controls(1);
    controls[0].kind = ControlKind::FxImage;
    controls[0].name = "fx" + std::to_string(effect);
    controls[0].rect = rect;
    controls[0].effect = effect;
    controls[0].effect_setting = 1;
    controls[0].picture = "\\img\\red.jpg";
    const Transition kind = transition_for(effect, 1);
    kinds.insert(kind);
    const int64_t length = transition_ms(kind);
    clock_.advance(10000);
    controls[0].picture_changed_ms = clock_.monotonic_ms();
    View view = make_view(controls);

    backend.present(&view);
    auto screen = backend.read_screen();
    EXPECT_TRUE(near(pixel_at(screen, 300, 225), kBlue)) << "not shown yet";
    EXPECT_LT(backend.next_redraw_ms(), clock_.monotonic_ms() + 100);

    clock_.advance(length / 2);
    backend.present(&view);
    screen = backend.read_screen();
    EXPECT_LT(backend.next_redraw_ms(), INT64_MAX);
    EXPECT_TRUE(middles.insert(screen).second) << "same middle as another transition";
    int red = 0, blue = 0;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      for (int x = rect.x; x < rect.x + rect.w; ++x) {
        red += near(pixel_at(screen, x, y), kRed);
        blue += near(pixel_at(screen, x, y), kBlue);
      }
    }
    EXPECT_LT(red, rect.w * rect.h) << "finished too early";
    EXPECT_LT(blue, rect.w * rect.h) << "not started";

    clock_.advance(length);
    backend.present(&view);
    screen = backend.read_screen();
    EXPECT_TRUE(near(pixel_at(screen, rect.x + 2, rect.y + 2), kRed));
    EXPECT_TRUE(near(pixel_at(screen, 300, 225), kRed));
    EXPECT_EQ(backend.next_redraw_ms(), INT64_MAX);
  }
  EXPECT_GE(kinds.size(), 4u);
}

TEST_F(SdlBackendTest, PlayersSoundTogetherAndMissingSoundsAreSilent) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  ASSERT_TRUE(backend.has_audio()) << "run with SDL_AUDIODRIVER=dummy";
  const int music = backend.open_player("MUSICA");
  const int voice = backend.open_player("SOM");
  const int third = backend.open_player("EXTRA");
  EXPECT_NE(music, voice);
  EXPECT_NE(voice, third);
  backend.play(music, media("\\SONS\\tone.WAV"));
  backend.play(voice, media("\\sons\\tone.wav"));
  backend.play(third, media("\\sons\\tone.wav"));
  EXPECT_TRUE(backend.is_playing(music));
  EXPECT_TRUE(backend.is_playing(voice));
  EXPECT_TRUE(backend.is_playing(third));

  backend.play(music, media("\\sons\\none.wav"));  // cuts off what it played, then nothing
  EXPECT_FALSE(backend.is_playing(music));
  EXPECT_TRUE(backend.is_playing(voice));
  backend.play(music, MediaFile{"broken", root_ / "img" / "red.jpg"});
  EXPECT_FALSE(backend.is_playing(music));

  backend.close_player(voice);
  EXPECT_FALSE(backend.is_playing(voice));
  const int reused = backend.open_player("SOM");
  EXPECT_EQ(reused, voice);

  EXPECT_FALSE(backend.sound_call(media("\\sons\\none.wav")));
  EXPECT_TRUE(backend.sound_call(media("\\sons\\tone.wav")));
  EXPECT_TRUE(backend.is_playing(third));
}

// Held sounds (the first screen's) wait for the next frame with a screen and start in the wait
// for input after it: until then the sound device stays shut and they count as playing. One
// stopped or replaced before the frame never sounds.
TEST_F(SdlBackendTest, HeldSoundsStartWithTheNextFrameWithAScreen) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  backend.hold_sounds_for_next_frame();
  const int music = backend.open_player("MUSICA");
  const int voice = backend.open_player("SOM");
  const int third = backend.open_player("EXTRA");
  backend.play(music, media("\\sons\\none.wav"));  // missing: nothing is held
  backend.play(music, media("\\sons\\tone.wav"));
  backend.play(voice, media("\\sons\\tone.wav"));
  backend.play(third, media("\\sons\\tone.wav"));
  backend.play(third, media("\\sons\\none.wav"));  // replaced by nothing
  backend.close_player(voice);
  EXPECT_TRUE(backend.sound_call(media("\\sons\\tone.wav")));
  EXPECT_TRUE(backend.is_playing(music));
  EXPECT_FALSE(backend.is_playing(voice));
  EXPECT_FALSE(backend.is_playing(third));
  backend.present(nullptr);  // the backdrop alone is no screen
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the sound device opened before the first screen";

  const std::vector<Control> none;
  const View view = make_view(none);
  backend.present(&view);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the sound device opened before the frame was shown";
  backend.wait_input(0);
  ASSERT_TRUE(backend.has_audio()) << "run with SDL_AUDIODRIVER=dummy";
  EXPECT_TRUE(backend.is_playing(music));
  EXPECT_FALSE(backend.is_playing(voice));
  EXPECT_FALSE(backend.is_playing(third));
  EXPECT_NE(Mix_Playing(-1), 0);
  backend.play(voice, media("\\sons\\tone.wav"));  // no longer held
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(backend.is_playing(voice));
}

// The sound device rests (closes) once nothing has sounded for a while, so a waiting screen
// costs no mixing; it opens again for the next sound, and the sounds loaded before still play.
TEST_F(SdlBackendTest, SoundDeviceRestsWhenQuietAndWakesForTheNextSound) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  ASSERT_TRUE(backend.has_audio()) << "run with SDL_AUDIODRIVER=dummy";
  const auto device_open = [] {
    int rate = 0, channels = 0;
    uint16_t format = 0;
    return Mix_QuerySpec(&rate, &format, &channels) != 0;
  };
  // The game waits, for input, in slices as its loop does.
  const auto wait_ms = [&](uint64_t ms) {
    for (const uint64_t end = SDL_GetTicks64() + ms; SDL_GetTicks64() < end;)
      backend.wait_input(static_cast<int>(end - SDL_GetTicks64()));
  };
  const int music = backend.open_player("MUSICA");
  backend.set_muted(true);  // the game's mute outlasts the resting
  backend.play(music, media("\\sons\\tone.wav"));
  wait_ms(500);
  EXPECT_TRUE(device_open()) << "closed while sounding";
  EXPECT_TRUE(backend.is_playing(music));
  wait_ms(3500);  // the one-second tone is over, then the quiet spell
  EXPECT_FALSE(device_open()) << "still open after a quiet spell";
  EXPECT_FALSE(backend.is_playing(music));

  fs::remove(root_ / "sons" / "tone.wav");  // so the tone can only come from what was loaded
  backend.play(music, media("\\sons\\tone.wav"));
  EXPECT_TRUE(device_open());
  EXPECT_TRUE(backend.is_playing(music));
  constexpr int kVideoChannel = 1;  // the backend's own channel for the video's sound
  EXPECT_EQ(Mix_Volume(kVideoChannel, -1), 0) << "the mute was lost when the device opened again";
  backend.set_muted(false);
  EXPECT_TRUE(backend.sound_call(media("\\sons\\tone.wav")));
}

// Of the large sounds (over about six seconds), only the three heard last stay loaded; hearing
// one again makes it the latest, and keeps it before those heard once. A sound still loaded
// plays after its file is gone, one forgotten does not.
TEST_F(SdlBackendTest, OnlyTheThreeLargeSoundsHeardLastStayLoadedThoseHeardAgainFirst) {
  constexpr int kLong = 7;  // seconds: a large sound
  constexpr int kVoices = 8;
  const auto write_sounds = [&] {
    for (int i = 1; i <= kVoices; ++i) write_wav(root_ / "voices" / ("v" + std::to_string(i) + ".wav"), kLong);
    write_wav(root_ / "sons" / "short.wav");
  };
  write_sounds();
  assets_ = AssetIndex(root_);
  const auto voice = [&](int i) { return media("\\voices\\v" + std::to_string(i) + ".wav"); };
  struct Case {
    const char* what;
    std::vector<int> heard;  // in order
    std::set<int> kept;
  };
  const std::vector<Case> cases = {
      {"three of five", {1, 2, 3, 1, 4, 5}, {1, 4, 5}},
      {"heard again outlasts three newer", {1, 2, 3, 1, 4, 5, 6, 7}, {1, 6, 7}},
      {"all heard again: the oldest goes, then a voice heard once", {1, 2, 3, 1, 2, 3, 4, 5}, {2, 3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_sounds();
    SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
    ASSERT_TRUE(backend.has_audio()) << "run with SDL_AUDIODRIVER=dummy";
    const int player = backend.open_player("SOM");
    const int other = backend.open_player("TRILHA");
    backend.play(other, media("\\sons\\short.wav"));  // small: never forgotten
    for (const int i : c.heard) backend.play(player, voice(i));
    backend.play(player, media("\\sons\\short.wav"));

    fs::remove_all(root_ / "voices");
    fs::remove_all(root_ / "sons");
    for (int i = 1; i <= kVoices; ++i) {
      backend.play(player, voice(i));
      EXPECT_EQ(backend.is_playing(player), c.kept.count(i) == 1) << "v" << i;
    }
    backend.play(other, media("\\sons\\short.wav"));
    EXPECT_TRUE(backend.is_playing(other));
  }
}

// A long sound (the suspense music) plays from its file as it goes, on one stream, even when prepared
// ahead: nothing of it
// stays in memory, so once its file is gone it cannot play again. A second long sound while the
// stream is taken is decoded whole and kept, as a shorter sound is. Either stops with its player.
TEST_F(SdlBackendTest, ALongSoundPlaysFromItsFileWhileItLasts) {
  qltools::PcmSound tone;  // the game's long sounds ship as Ogg Opus, asked for by their .wav name
  for (int i = 0; i < 25 * tone.rate; ++i) tone.samples.push_back(static_cast<int16_t>((i % 50) * 200 - 5000));
  qltools::write_opus(root_ / "audios" / "music.ogg", tone, qltools::kMusicBitsPerSecond);
  write_wav(root_ / "audios" / "other.wav", 25);
  assets_ = AssetIndex(root_);
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  ASSERT_TRUE(backend.has_audio()) << "run with SDL_AUDIODRIVER=dummy";
  // Prepared ahead, a long sound is only looked at: it still plays from its file.
  backend.prepare_sound(media("\\audios\\music.wav"));
  while (backend.preparing()) backend.wait_input(1);
  const int music = backend.open_player("TRILHA");
  const int voice = backend.open_player("SOM");
  backend.play(music, media("\\audios\\music.wav"));
  backend.play(voice, media("\\audios\\other.wav"));
  EXPECT_TRUE(backend.is_playing(music));
  EXPECT_TRUE(backend.is_playing(voice));
  backend.close_player(voice);
  EXPECT_FALSE(backend.is_playing(voice));
  EXPECT_TRUE(backend.is_playing(music));
  backend.play(music, media("\\sons\\tone.wav"));  // the music is cut off; the tone plays
  EXPECT_TRUE(backend.is_playing(music));
  backend.play(music, media("\\sons\\none.wav"));
  EXPECT_FALSE(backend.is_playing(music));

  fs::remove_all(root_ / "audios");
  backend.play(music, media("\\audios\\music.wav"));
  EXPECT_FALSE(backend.is_playing(music)) << "the streamed sound was kept";
  backend.play(music, media("\\audios\\other.wav"));
  EXPECT_TRUE(backend.is_playing(music)) << "the decoded sound was not kept";
}

// Pictures are kept within a budget of a few screens: past it, the one shown longest ago is
// dropped and read again when it comes back (here its file is gone, so it shows nothing), while
// what one frame shows stays however large. Showing a picture again makes it the latest.
TEST_F(SdlBackendTest, PicturesShownLongestAgoGoPastTheBudgetWhatIsOnScreenStays) {
  const std::vector<Color> colors = {{220, 0, 0},   {0, 200, 0},   {0, 0, 200},
                                     {220, 220, 0}, {0, 200, 200}, {200, 0, 200}};
  const int n = static_cast<int>(colors.size());
  constexpr std::size_t kScreenBytes = std::size_t{kScreenWidth} * kScreenHeight * 4;
  static_assert(
      4 * kScreenBytes <= SdlBackend::kPictureBudgetBytes && 5 * kScreenBytes > SdlBackend::kPictureBudgetBytes,
      "the cases below hold four full screens");
  const auto name = [](int i) { return "\\img\\s" + std::to_string(i) + ".jpg"; };
  struct Case {
    const char* what;
    std::vector<std::vector<int>> frames;  // the pictures of each frame, in order
    std::set<int> kept;
  };
  const std::vector<Case> cases = {
      {"the four shown last", {{0}, {1}, {2}, {3}, {4}, {5}}, {2, 3, 4, 5}},
      {"shown again", {{0}, {1}, {2}, {3}, {0}, {4}, {5}}, {0, 3, 4, 5}},
      {"all in one frame", {{0, 1, 2, 3, 4, 5}}, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < n; ++i)
      write_jpeg(root_ / "img" / ("s" + std::to_string(i) + ".jpg"), kScreenWidth, kScreenHeight, colors[i]);
    assets_ = AssetIndex(root_);
    SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
    // Picture i is drawn in a strip of its own.
    const auto frame_of = [&](const std::vector<int>& shown) {
      std::vector<Control> controls(n);
      for (int i = 0; i < n; ++i) {
        controls[i].kind = ControlKind::PictureBox;
        controls[i].rect = {i * 100, 0, 100, 100};
        controls[i].visible = std::find(shown.begin(), shown.end(), i) != shown.end();
        controls[i].picture = name(i);
      }
      return controls;
    };
    for (const auto& shown : c.frames) {
      const std::vector<Control> controls = frame_of(shown);
      const View view = make_view(controls, "");
      backend.present(&view);
    }
    for (int i = 0; i < n; ++i) fs::remove(root_ / "img" / ("s" + std::to_string(i) + ".jpg"));
    for (int i = 0; i < n; ++i) {
      const std::vector<Control> controls = frame_of({i});
      const View view = make_view(controls, "");
      backend.present(&view);
      EXPECT_EQ(near(pixel_at(backend.read_screen(), i * 100 + 50, 50), colors[i]), c.kept.count(i) == 1) << "s" << i;
    }
  }
}

// A prepared sound is decoded while the game waits for input and is kept until it plays, however
// many large sounds are heard meanwhile; once heard it goes like any other. Of the prepared sounds
// that never play, only the latest four are held.
TEST_F(SdlBackendTest, PreparedSoundsAreReadyWhileWaitingAndKeptUntilTheyPlay) {
  constexpr int kLong = 7;  // seconds: a large sound
  constexpr int kVoices = 16;
  const auto voice = [&](int i) { return media("\\voices\\v" + std::to_string(i) + ".wav"); };
  struct Case {
    const char* what;
    std::vector<int> prepared;
    std::vector<int> heard;  // in order, after the wait
    std::set<int> kept;
  };
  const std::vector<Case> cases = {
      {"prepared, eleven others heard", {1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 11, 12}},
      {"prepared and heard, eleven others heard", {1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {10, 11, 12}},
      {"five prepared, none heard", {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {2, 3, 4, 5, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 1; i <= kVoices; ++i) write_wav(root_ / "voices" / ("v" + std::to_string(i) + ".wav"), kLong);
    assets_ = AssetIndex(root_);
    SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
    ASSERT_TRUE(backend.has_audio()) << "run with SDL_AUDIODRIVER=dummy";
    const int player = backend.open_player("SOM");
    backend.prepare_sound(media("\\voices\\none.wav"));  // a missing file: nothing to prepare
    EXPECT_FALSE(backend.preparing());
    for (const int i : c.prepared) backend.prepare_sound(voice(i));
    EXPECT_TRUE(backend.preparing());
    while (backend.preparing()) backend.wait_input(1);
    for (const int i : c.heard) backend.play(player, voice(i));

    fs::remove_all(root_ / "voices");
    for (int i = 1; i <= kVoices; ++i) {
      backend.play(player, voice(i));
      EXPECT_EQ(backend.is_playing(player), c.kept.count(i) == 1) << "v" << i;
    }
  }
}

// A prepared picture is loaded in the same wait: it shows after its file is gone.
TEST_F(SdlBackendTest, PreparedPicturesAreReadyWhileWaiting) {
  SdlBackend backend(clock_, assets_, SdlOptions{true, {}});
  std::vector<Control> controls(1);
  controls[0].kind = ControlKind::Picture;
  controls[0].rect = {100, 100, 80, 60};
  controls[0].picture = "\\img\\RED.jpg";
  backend.prepare_picture(media("\\img\\nothing.jpg"));
  EXPECT_FALSE(backend.preparing());
  backend.prepare_picture(media(controls[0].picture));
  while (backend.preparing()) backend.wait_input(1);
  fs::remove_all(root_ / "img");
  View view = make_view(controls, "");
  backend.present(&view);
  EXPECT_TRUE(near(pixel_at(backend.read_screen(), 140, 130), kRed));
  backend.present(nullptr);
}

TEST(HandPointer, FingertipIsTheHotSpotAndTheOutlineIsClosed) {
  const auto& rows = hand_pointer_rows();
  const CursorBits bits = hand_pointer_bits();
  EXPECT_EQ(bits.hot_x, 13);
  EXPECT_EQ(bits.hot_y, 9);
  auto bit = [](const auto& plane, int x, int y) {
    return (plane[(y * CursorBits::kSize + x) / 8] >> (7 - x % 8)) & 1;
  };
  EXPECT_EQ(bit(bits.mask, bits.hot_x, bits.hot_y), 1);
  EXPECT_EQ(bit(bits.data, bits.hot_x, bits.hot_y), 1) << "black outline at the tip";
  int white = 0, black = 0;
  for (int y = 0; y < CursorBits::kSize; ++y) {
    ASSERT_EQ(rows[y].size(), static_cast<size_t>(CursorBits::kSize));
    for (int x = 0; x < CursorBits::kSize; ++x) {
      const char c = rows[y][x];
      ASSERT_TRUE(c == ' ' || c == 'X' || c == '.') << x << "," << y;
      EXPECT_EQ(bit(bits.mask, x, y), c != ' ' ? 1 : 0);
      EXPECT_EQ(bit(bits.data, x, y), c == 'X' ? 1 : 0);
      if (y < bits.hot_y) {
        EXPECT_EQ(c, ' ') << "nothing above the fingertip";
      }
      if (c == 'X') ++black;
      if (c != '.') continue;
      ++white;
      // The white fill never touches the transparent outside.
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        EXPECT_NE(rows[y + dy][x + dx], ' ') << "leak at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(white, 100);
  EXPECT_GT(black, 50);
}

TEST_F(SdlBackendTest, DecoderReadsPicturesAndTheWholeSoundTrack) {
  VideoDecoder decoder;
  ASSERT_TRUE(decoder.open(root_ / "videos" / "clip.avi", AudioTarget{44100, 2})) << decoder.error();
  const double seconds = static_cast<double>(kFrameColors.size()) / kVideoFps;
  EXPECT_NEAR(static_cast<double>(decoder.audio().size()), seconds * 44100 * 2, 44100 * 2 * 0.05);
  EXPECT_FALSE(decoder.has_picture());
  EXPECT_TRUE(decoder.advance(0));
  EXPECT_EQ(decoder.width(), 64);
  EXPECT_EQ(decoder.height(), 48);
  EXPECT_EQ(decoder.next_picture_ms(), 100);
  EXPECT_FALSE(decoder.advance(50));
  EXPECT_TRUE(decoder.advance(10000));
  EXPECT_EQ(decoder.next_picture_ms(), std::nullopt);
  std::vector<uint32_t> argb(static_cast<std::size_t>(decoder.width()) * decoder.height());
  ASSERT_TRUE(decoder.picture_to(reinterpret_cast<uint8_t*>(argb.data()), decoder.width() * 4));
  const Color last{static_cast<uint8_t>(argb[0] >> 16), static_cast<uint8_t>(argb[0] >> 8),
                   static_cast<uint8_t>(argb[0])};
  EXPECT_TRUE(near(last, kFrameColors.back()));

  VideoDecoder missing;
  EXPECT_FALSE(missing.open(root_ / "videos" / "none.avi", AudioTarget{}));
  EXPECT_FALSE(missing.advance(100));
}

TEST_F(SdlBackendTest, VideoFramesFollowTheClockAndMissingVideoIsBlack) {
  SdlBackend backend(clock_, assets_, SdlOptions{false, {}});
  std::vector<Control> controls(1);
  controls[0].kind = ControlKind::Video;
  controls[0].rect = {100, 100, 320, 240};
  View view = make_view(controls);
  const int cx = 260, cy = 220;

  backend.video_open(media("\\videos\\missing.avi"));
  backend.video_play();
  backend.present(&view);
  EXPECT_TRUE(near(pixel_at(backend.read_screen(), cx, cy), colors::kBlack, 0));
  backend.video_close();

  clock_.set_monotonic(5000);
  backend.video_open(media("\\VIDEOS\\Clip.avi"));
  backend.present(&view);
  EXPECT_TRUE(near(pixel_at(backend.read_screen(), cx, cy), colors::kBlack, 0)) << "black until it plays";
  EXPECT_EQ(backend.next_redraw_ms(), INT64_MAX);

  backend.video_play();
  EXPECT_LE(backend.next_redraw_ms(), 5000);
  for (const int frame : {0, 3, 4, 7}) {
    SCOPED_TRACE(frame);
    clock_.set_monotonic(5000 + frame * 1000 / kVideoFps + 20);
    backend.present(&view);
    const Color seen = pixel_at(backend.read_screen(), cx, cy);
    EXPECT_TRUE(near(seen, kFrameColors[frame])) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    EXPECT_TRUE(near(pixel_at(backend.read_screen(), 5, 5), kBlue));
    if (frame < 7) {
      EXPECT_EQ(backend.next_redraw_ms(), 5000 + (frame + 1) * 1000 / kVideoFps);
    }
  }
  EXPECT_EQ(backend.next_redraw_ms(), INT64_MAX);
  backend.video_close();
  backend.present(&view);
  EXPECT_TRUE(near(pixel_at(backend.read_screen(), cx, cy), colors::kBlack, 0));
}

}  // namespace
}  // namespace ql

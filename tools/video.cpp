#include "video.h"

#include <cairo.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "libav.h"
#include "music.h"
#include "platform/words.h"
#include "screens/qtganhou_layout.h"

namespace qltools {
namespace {

using namespace libav;

constexpr double kWidth = kDrawWidth;
constexpr double kHeight = kDrawHeight;
constexpr int kFps = 25;
constexpr double kSeconds = 10.0;
constexpr double kPi = std::numbers::pi;

// ---- Drawing -------------------------------------------------------------------------------------

struct Confetto {
  double x, y, speed, sway, sway_hz, phase, spin, size;
  int shade;
};

struct Rgb {
  double r, g, b;
};

constexpr std::array<Rgb, 5> kShades{
    {{1.0, 0.84, 0.2}, {0.95, 0.7, 0.1}, {1.0, 0.93, 0.55}, {0.8, 0.55, 0.08}, {0.92, 0.92, 0.95}}};

// Fixed-seed generator so the confetti falls the same way every time.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  double uniform(double lo, double hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<double>(state_ >> 8) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

std::vector<Confetto> make_confetti() {
  Dice dice(20240611u);
  std::vector<Confetto> pieces(140);
  for (Confetto& c : pieces) {
    c.x = dice.uniform(-10, kWidth + 10);
    c.y = dice.uniform(-kHeight, 40);
    c.speed = dice.uniform(35, 80);
    c.sway = dice.uniform(4, 14);
    c.sway_hz = dice.uniform(0.4, 1.2);
    c.phase = dice.uniform(0, 2 * kPi);
    c.spin = dice.uniform(1.5, 5.0);
    c.size = dice.uniform(2.5, 5.0);
    c.shade = static_cast<int>(dice.uniform(0, kShades.size() - 0.001));
  }
  return pieces;
}

double ease_out_back(double u) {
  u = std::clamp(u, 0.0, 1.0);
  constexpr double k = 1.5;
  const double v = u - 1;
  return 1 + (k + 1) * v * v * v + k * v * v;
}

void draw_background(cairo_t* cr, double t) {
  cairo_pattern_t* sky = cairo_pattern_create_radial(kWidth / 2.0, kHeight / 2.0, 10, kWidth / 2.0, kHeight / 2.0, 220);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.28, 0.12, 0.42);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.03, 0.02, 0.12);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);

  // Slowly turning rays of light behind the prize.
  cairo_save(cr);
  cairo_translate(cr, kWidth / 2.0, kHeight / 2.0 - 10);
  cairo_rotate(cr, 0.15 * t);
  constexpr int kRays = 14;
  for (int k = 0; k < kRays; ++k) {
    const double a = 2 * kPi * k / kRays;
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 260, a, a + kPi / kRays);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1.0, 0.85, 0.4, 0.07 + 0.03 * std::sin(2 * t));
  cairo_fill(cr);
  cairo_restore(cr);
}

void draw_confetti(cairo_t* cr, const std::vector<Confetto>& pieces, double t) {
  for (const Confetto& c : pieces) {
    const double fall = c.y + c.speed * t;
    const double y = std::fmod(fall + 10, kHeight + 20.0) - 10;
    if (fall < -10) continue;  // not yet in view
    const double x = c.x + c.sway * std::sin(2 * kPi * c.sway_hz * t + c.phase);
    const double flip = std::cos(c.spin * t + c.phase);  // the flake turning over in the air
    const Rgb& s = kShades[static_cast<std::size_t>(c.shade)];
    const double light = 0.65 + 0.35 * std::abs(flip);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, c.phase + 0.7 * c.spin * t);
    cairo_scale(cr, std::max(0.15, std::abs(flip)), 1);
    cairo_rectangle(cr, -c.size, -c.size * 0.6, 2 * c.size, 1.2 * c.size);
    cairo_set_source_rgb(cr, s.r * light, s.g * light, s.b * light);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void draw_frame(cairo_t* cr, const std::vector<Confetto>& confetti, double t) {
  draw_background(cr, t);

  // "1,000,000" bursts in as the fanfare starts, then breathes with the music.
  const double zoom = ease_out_back((t - 0.9) / 0.8) * (1 + 0.03 * std::sin(2 * kPi * 1.25 * t));
  if (zoom > 0.01) {
    cairo_save(cr);
    cairo_translate(cr, kWidth / 2.0, 112);
    cairo_scale(cr, zoom, zoom);
    gold_text(cr, "1,000,000", 0, 18, 46, std::min(1.0, (t - 0.9) / 0.3));
    cairo_restore(cr);
  }
  const double cheer = std::clamp((t - 2.4) / 0.8, 0.0, 1.0);
  if (cheer > 0)
    gold_text(cr, std::string(ql::kEnglish(ql::Word::video_congratulations)).c_str(), kWidth / 2.0,
              178 + 10 * (1 - cheer), 26, cheer);

  draw_confetti(cr, confetti, t);

  // Twinkles around the number.
  constexpr std::array<std::array<double, 2>, 6> kTwinkles{
      {{40, 70}, {282, 82}, {70, 150}, {255, 145}, {160, 50}, {120, 205}}};
  for (std::size_t k = 0; k < kTwinkles.size(); ++k) {
    const double w = std::sin(2 * kPi * (0.7 * t + 0.17 * static_cast<double>(k)));
    draw_sparkle(cr, kTwinkles[k][0], kTwinkles[k][1], 9 * std::max(0.0, w), std::max(0.0, w) * std::min(1.0, t - 1.0));
  }

  // Fade in from black, and out to black at the end.
  const double shade = std::max(std::clamp(1 - t / 0.4, 0.0, 1.0), std::clamp((t - (kSeconds - 0.8)) / 0.8, 0.0, 1.0));
  if (shade > 0) {
    cairo_set_source_rgba(cr, 0, 0, 0, shade);
    cairo_paint(cr);
  }
}

// ---- libav helpers -------------------------------------------------------------------------------

struct SwsFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct OutputFree {
  void operator()(AVFormatContext* oc) const {
    if (oc->pb) avio_closep(&oc->pb);
    avformat_free_context(oc);
  }
};

// Moves every packet the encoder has ready into the file.
void drain(AVCodecContext* enc, AVStream* stream, AVFormatContext* oc, AVPacket* pkt) {
  for (;;) {
    const int rc = avcodec_receive_packet(enc, pkt);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
    check(rc, "encoding");
    av_packet_rescale_ts(pkt, enc->time_base, stream->time_base);
    pkt->stream_index = stream->index;
    check(av_interleaved_write_frame(oc, pkt), "writing a packet");
  }
}

void encode(AVCodecContext* enc, AVStream* stream, AVFormatContext* oc, AVPacket* pkt, const AVFrame* frame) {
  check(avcodec_send_frame(enc, frame), "sending a frame to the encoder");
  drain(enc, stream, oc, pkt);
}

}  // namespace

void draw_sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
  if (alpha <= 0 || r <= 0) return;
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x, y, x, y, x + r, y);
  cairo_curve_to(cr, x, y, x, y, x, y + r);
  cairo_curve_to(cr, x, y, x, y, x - r, y);
  cairo_curve_to(cr, x, y, x, y, x, y - r);
  cairo_set_source_rgba(cr, 1, 1, 0.85, alpha);
  cairo_fill(cr);
}

// Draws text centred on (cx, baseline) with a gold gradient, dark outline and soft shadow.
void gold_text(cairo_t* cr, const char* text, double cx, double baseline, double size, double alpha) {
  // The game's bold face.
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  const double x = cx - ext.width / 2 - ext.x_bearing;

  cairo_move_to(cr, x + 2, baseline + 2);
  cairo_text_path(cr, text);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5 * alpha);
  cairo_fill(cr);

  cairo_move_to(cr, x, baseline);
  cairo_text_path(cr, text);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, baseline + ext.y_bearing, 0, baseline);
  cairo_pattern_add_color_stop_rgba(gold, 0.0, 1.0, 0.97, 0.75, alpha);
  cairo_pattern_add_color_stop_rgba(gold, 0.5, 1.0, 0.8, 0.2, alpha);
  cairo_pattern_add_color_stop_rgba(gold, 1.0, 0.7, 0.45, 0.05, alpha);
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gold);
  cairo_set_source_rgba(cr, 0.35, 0.18, 0.0, alpha);
  cairo_set_line_width(cr, std::max(1.0, size / 28));
  cairo_stroke(cr);
}

void make_closing_video(const std::filesystem::path& game_dir) {
  const std::vector<Confetto> confetti = make_confetti();
  write_avi(game_dir / "videos" / "encerra.avi",
            {ql::layout::qtganhou::kVideo.w, ql::layout::qtganhou::kVideo.h, kFps, kSeconds,
             [&](cairo_t* cr, double t) { draw_frame(cr, confetti, t); }, music::closing_fanfare()});
}

void write_avi(const std::filesystem::path& file, const AviRecipe& recipe) {
  std::filesystem::create_directories(file.parent_path());
  const PcmSound& music = recipe.music;
  const int width = recipe.width, height = recipe.height, fps = recipe.fps;
  const int frames = static_cast<int>(recipe.seconds * fps);
  const int samples_per_frame = music.rate / fps;

  AVFormatContext* raw_oc = nullptr;
  check(avformat_alloc_output_context2(&raw_oc, nullptr, "avi", file.c_str()), "making the AVI writer");
  std::unique_ptr<AVFormatContext, OutputFree> oc(raw_oc);
  oc->flags |= AVFMT_FLAG_BITEXACT;  // no library version stamped in the file

  const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
  if (!vcodec || !acodec) throw std::runtime_error("write_avi: MPEG-4 or PCM encoder missing");

  AVStream* vs = avformat_new_stream(oc.get(), nullptr);
  AVStream* as = avformat_new_stream(oc.get(), nullptr);
  CodecPtr venc(avcodec_alloc_context3(vcodec));
  CodecPtr aenc(avcodec_alloc_context3(acodec));
  if (!vs || !as || !venc || !aenc) throw std::runtime_error("write_avi: out of memory");

  venc->width = width;
  venc->height = height;
  venc->time_base = {1, fps};
  venc->framerate = {fps, 1};
  venc->pix_fmt = AV_PIX_FMT_YUV420P;
  venc->bit_rate = 1'000'000;
  venc->gop_size = fps;
  venc->max_b_frames = 0;
  venc->thread_count = 1;
  venc->flags |= AV_CODEC_FLAG_BITEXACT;
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) venc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  check(avcodec_open2(venc.get(), vcodec, nullptr), "opening the MPEG-4 encoder");
  check(avcodec_parameters_from_context(vs->codecpar, venc.get()), "video stream parameters");
  vs->time_base = venc->time_base;

  aenc->sample_fmt = AV_SAMPLE_FMT_S16;
  aenc->sample_rate = music.rate;
  av_channel_layout_default(&aenc->ch_layout, music.channels);
  aenc->time_base = {1, music.rate};
  aenc->flags |= AV_CODEC_FLAG_BITEXACT;
  check(avcodec_open2(aenc.get(), acodec, nullptr), "opening the PCM encoder");
  check(avcodec_parameters_from_context(as->codecpar, aenc.get()), "audio stream parameters");
  as->time_base = aenc->time_base;

  check(avio_open(&oc->pb, file.c_str(), AVIO_FLAG_WRITE), ("creating " + file.string()).c_str());
  check(avformat_write_header(oc.get(), nullptr), "writing the AVI header");

  std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
  std::unique_ptr<SwsContext, SwsFree> sws(sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height,
                                                          AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_BITEXACT, nullptr,
                                                          nullptr, nullptr));
  if (!sws || cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("write_avi: drawing set-up failed");

  FramePtr picture(av_frame_alloc());
  FramePtr sound(av_frame_alloc());
  PacketPtr pkt(av_packet_alloc());
  if (!picture || !sound || !pkt) throw std::runtime_error("write_avi: out of memory");
  picture->format = venc->pix_fmt;
  picture->width = width;
  picture->height = height;
  check(av_frame_get_buffer(picture.get(), 0), "picture buffer");

  std::size_t sample = 0;
  for (int i = 0; i < frames; ++i) {
    cairo_identity_matrix(cr.get());
    cairo_scale(cr.get(), width / kDrawWidth, height / kDrawHeight);
    recipe.draw(cr.get(), static_cast<double>(i) / fps);
    cairo_surface_flush(surface.get());
    check(av_frame_make_writable(picture.get()), "picture buffer");
    const std::uint8_t* src[1] = {cairo_image_surface_get_data(surface.get())};
    const int src_stride[1] = {cairo_image_surface_get_stride(surface.get())};
    sws_scale(sws.get(), src, src_stride, 0, height, picture->data, picture->linesize);
    picture->pts = i;
    encode(venc.get(), vs, oc.get(), pkt.get(), picture.get());

    const std::size_t n =
        std::min<std::size_t>(samples_per_frame, music.samples.size() - std::min(sample, music.samples.size()));
    if (n > 0) {
      av_frame_unref(sound.get());
      sound->format = aenc->sample_fmt;
      sound->sample_rate = aenc->sample_rate;
      check(av_channel_layout_copy(&sound->ch_layout, &aenc->ch_layout), "audio layout");
      sound->nb_samples = static_cast<int>(n);
      check(av_frame_get_buffer(sound.get(), 0), "audio buffer");
      std::memcpy(sound->data[0], music.samples.data() + sample, n * sizeof(std::int16_t));
      sound->pts = static_cast<std::int64_t>(sample);
      encode(aenc.get(), as, oc.get(), pkt.get(), sound.get());
      sample += n;
    }
  }
  encode(venc.get(), vs, oc.get(), pkt.get(), nullptr);
  encode(aenc.get(), as, oc.get(), pkt.get(), nullptr);
  check(av_write_trailer(oc.get()), "finishing the AVI file");
}

}  // namespace qltools

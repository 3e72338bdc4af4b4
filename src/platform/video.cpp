#include "platform/video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>

namespace ql {

namespace {

std::string av_message(int code) {
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  av_strerror(code, text.data(), text.size());
  return text.data();
}

struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrFreer {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
struct SwsFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

FormatPtr open_format(const std::filesystem::path& file, std::string& error) {
  AVFormatContext* raw = nullptr;
  // The game's videos are AVI files: read as such, FFmpeg is spared probing the file against
  // every format it knows (and loading the code of each). Anything else is probed.
  if (avformat_open_input(&raw, file.c_str(), av_find_input_format("avi"), nullptr) < 0) raw = nullptr;
  if (const int rc = raw ? 0 : avformat_open_input(&raw, file.c_str(), nullptr, nullptr); rc < 0) {
    error = av_message(rc);
    return nullptr;
  }
  FormatPtr format(raw);
  if (const int rc = avformat_find_stream_info(format.get(), nullptr); rc < 0) {
    error = av_message(rc);
    return nullptr;
  }
  return format;
}

CodecPtr open_decoder(AVFormatContext* format, AVMediaType type, int& stream_index, std::string& error) {
  const AVCodec* codec = nullptr;
  stream_index = av_find_best_stream(format, type, -1, -1, &codec, 0);
  if (stream_index < 0 || !codec) {
    error = av_message(stream_index);
    return nullptr;
  }
  CodecPtr decoder(avcodec_alloc_context3(codec));
  if (!decoder) return nullptr;
  if (const int rc = avcodec_parameters_to_context(decoder.get(), format->streams[stream_index]->codecpar); rc < 0) {
    error = av_message(rc);
    return nullptr;
  }
  // One thread: a small video decodes in time on it, and each more thread holds pictures of its own.
  decoder->thread_count = 1;
  if (const int rc = avcodec_open2(decoder.get(), codec, nullptr); rc < 0) {
    error = av_message(rc);
    return nullptr;
  }
  return decoder;
}

}  // namespace

struct VideoDecoder::Impl {
  FormatPtr format;
  CodecPtr decoder;
  int stream = -1;
  AVRational time_base{1, 1000};
  int64_t start_pts = 0;
  PacketPtr packet{av_packet_alloc()};
  FramePtr current{av_frame_alloc()};
  FramePtr pending{av_frame_alloc()};
  bool pending_valid = false;
  int64_t pending_ms = 0;
  int64_t frames_seen = 0;
  bool flushed = false;
  bool ended = false;
  std::unique_ptr<SwsContext, SwsFreer> scaler;
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::filesystem::path& file, std::optional<AudioTarget> audio) {
  impl_ = std::make_unique<Impl>();
  has_picture_ = false;
  audio_.clear();
  Impl& d = *impl_;
  d.format = open_format(file, error_);
  if (!d.format) return false;
  d.decoder = open_decoder(d.format.get(), AVMEDIA_TYPE_VIDEO, d.stream, error_);
  if (!d.decoder) return false;
  const AVStream* stream = d.format->streams[d.stream];
  d.time_base = stream->time_base;
  d.start_pts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  width_ = d.decoder->width;
  height_ = d.decoder->height;
  if (audio) decode_audio(file, *audio);
  decode_next();
  return true;
}

bool VideoDecoder::decode_audio(const std::filesystem::path& file, AudioTarget target) {
  std::string error;
  FormatPtr format = open_format(file, error);
  if (!format) return false;
  int stream = -1;
  CodecPtr decoder = open_decoder(format.get(), AVMEDIA_TYPE_AUDIO, stream, error);
  if (!decoder) return false;

  AVChannelLayout in_layout{};
  if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || decoder->ch_layout.nb_channels == 0) {
    av_channel_layout_default(&in_layout, std::max(1, decoder->ch_layout.nb_channels));
  } else {
    av_channel_layout_copy(&in_layout, &decoder->ch_layout);
  }
  AVChannelLayout out_layout{};
  av_channel_layout_default(&out_layout, target.channels);
  SwrContext* raw = nullptr;
  const int rc = swr_alloc_set_opts2(&raw, &out_layout, AV_SAMPLE_FMT_S16, target.rate, &in_layout, decoder->sample_fmt,
                                     decoder->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&in_layout);
  av_channel_layout_uninit(&out_layout);
  std::unique_ptr<SwrContext, SwrFreer> resampler(raw);
  if (rc < 0 || swr_init(resampler.get()) < 0) return false;

  PacketPtr packet(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  auto convert = [&](const uint8_t** in, int in_samples) {
    const int room = swr_get_out_samples(resampler.get(), in_samples);
    if (room <= 0) return 0;
    const size_t at = audio_.size();
    audio_.resize(at + static_cast<size_t>(room) * target.channels);
    auto* out = reinterpret_cast<uint8_t*>(audio_.data() + at);
    const int made = swr_convert(resampler.get(), &out, room, in, in_samples);
    audio_.resize(at + static_cast<size_t>(std::max(made, 0)) * target.channels);
    return made;
  };
  auto drain = [&] {
    while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
      convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index == stream && avcodec_send_packet(decoder.get(), packet.get()) >= 0) drain();
    av_packet_unref(packet.get());
  }
  avcodec_send_packet(decoder.get(), nullptr);
  drain();
  while (convert(nullptr, 0) > 0) {
  }
  return true;
}

bool VideoDecoder::decode_next() {
  Impl& d = *impl_;
  while (!d.ended) {
    const int rc = avcodec_receive_frame(d.decoder.get(), d.pending.get());
    if (rc == 0) {
      int64_t pts = d.pending->best_effort_timestamp;
      if (pts == AV_NOPTS_VALUE) {
        d.pending_ms = d.frames_seen * 1000 * d.decoder->framerate.den / std::max(1, d.decoder->framerate.num);
      } else {
        d.pending_ms = av_rescale_q(pts - d.start_pts, d.time_base, AVRational{1, 1000});
      }
      ++d.frames_seen;
      d.pending_valid = true;
      return true;
    }
    if (rc != AVERROR(EAGAIN)) {
      d.ended = true;
      break;
    }
    if (d.flushed) {
      d.ended = true;
      break;
    }
    if (av_read_frame(d.format.get(), d.packet.get()) < 0) {
      avcodec_send_packet(d.decoder.get(), nullptr);
      d.flushed = true;
      continue;
    }
    if (d.packet->stream_index == d.stream) avcodec_send_packet(d.decoder.get(), d.packet.get());
    av_packet_unref(d.packet.get());
  }
  return false;
}

bool VideoDecoder::advance(int64_t t_ms) {
  if (!impl_ || !impl_->decoder) return false;
  Impl& d = *impl_;
  bool changed = false;
  while (d.pending_valid && d.pending_ms <= t_ms) {
    av_frame_unref(d.current.get());
    av_frame_move_ref(d.current.get(), d.pending.get());
    d.pending_valid = false;
    changed = true;
    decode_next();
  }
  if (changed && d.current->width > 0 && d.current->height > 0) {
    width_ = d.current->width;
    height_ = d.current->height;
    has_picture_ = true;
  }
  return changed;
}

bool VideoDecoder::picture_to(uint8_t* argb, int pitch) {
  if (!has_picture_) return false;
  Impl& d = *impl_;
  const AVFrame* f = d.current.get();
  d.scaler.reset(sws_getCachedContext(d.scaler.release(), f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                      f->width, f->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!d.scaler) return false;
  uint8_t* planes[4] = {argb, nullptr, nullptr, nullptr};
  int strides[4] = {pitch, 0, 0, 0};
  sws_scale(d.scaler.get(), f->data, f->linesize, 0, f->height, planes, strides);
  return true;
}

std::optional<int64_t> VideoDecoder::next_picture_ms() const {
  if (!impl_ || !impl_->pending_valid) return std::nullopt;
  return impl_->pending_ms;
}

}  // namespace ql

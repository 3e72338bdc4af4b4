#include "ogg_sound.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "libav.h"

namespace qltools {
namespace {

using libav::check;

constexpr int kOpusRate = 48000;  // Opus always codes at 48 kHz; the player converts back

struct OutputFree {
  void operator()(AVFormatContext* oc) const {
    if (oc->pb) avio_closep(&oc->pb);
    avformat_free_context(oc);
  }
};
struct ResamplerFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputFree>;
using InputPtr = std::unique_ptr<AVFormatContext, libav::InputFree>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFree>;

// The sound at 48 kHz, as many samples per channel as the original's length asks for.
std::vector<std::int16_t> to_opus_rate(const PcmSound& sound) {
  AVChannelLayout layout;
  av_channel_layout_default(&layout, sound.channels);
  SwrContext* raw = nullptr;
  check(swr_alloc_set_opts2(&raw, &layout, AV_SAMPLE_FMT_S16, kOpusRate, &layout, AV_SAMPLE_FMT_S16, sound.rate, 0,
                            nullptr),
        "resampler");
  const ResamplerPtr swr(raw);
  check(swr_init(swr.get()), "resampler");
  const auto in_count = static_cast<int>(sound.samples.size() / static_cast<std::size_t>(sound.channels));
  const auto wanted = static_cast<int>(av_rescale_rnd(in_count, kOpusRate, sound.rate, AV_ROUND_NEAR_INF));
  std::vector<std::int16_t> out(static_cast<std::size_t>(wanted + 256) * static_cast<std::size_t>(sound.channels));
  int made = 0;
  const auto* in = reinterpret_cast<const std::uint8_t*>(sound.samples.data());
  // First the whole sound, then what the resampler still holds.
  const auto convert = [&](const std::uint8_t** from, int count) {
    auto* to = reinterpret_cast<std::uint8_t*>(out.data() + static_cast<std::size_t>(made) * sound.channels);
    const int got = swr_convert(swr.get(), &to, wanted + 256 - made, from, count);
    check(got, "resampling");
    made += got;
  };
  convert(&in, in_count);
  convert(nullptr, 0);
  out.resize(static_cast<std::size_t>(std::min(made, wanted)) * static_cast<std::size_t>(sound.channels));
  out.resize(static_cast<std::size_t>(wanted) * static_cast<std::size_t>(sound.channels), 0);
  return out;
}

void write_packets(AVCodecContext* codec, AVFormatContext* oc, AVStream* stream) {
  const libav::PacketPtr packet(av_packet_alloc());
  while (true) {
    const int rc = avcodec_receive_packet(codec, packet.get());
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
    check(rc, "encoding");
    av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    check(av_interleaved_write_frame(oc, packet.get()), "writing");
  }
}

// Adds every sample of a decoded frame to the running sum of squares.
double sum_of_squares(const AVFrame& frame) {
  const int channels = frame.ch_layout.nb_channels;
  const auto format = static_cast<AVSampleFormat>(frame.format);
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const int planes = planar ? channels : 1;
  const int per_plane = frame.nb_samples * (planar ? 1 : channels);
  double sum = 0;
  for (int p = 0; p < planes; ++p) {
    for (int i = 0; i < per_plane; ++i) {
      double v = 0;
      switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_S16:
          v = reinterpret_cast<const std::int16_t*>(frame.extended_data[p])[i] / 32768.0;
          break;
        case AV_SAMPLE_FMT_S32:
          v = reinterpret_cast<const std::int32_t*>(frame.extended_data[p])[i] / 2147483648.0;
          break;
        case AV_SAMPLE_FMT_FLT:
          v = reinterpret_cast<const float*>(frame.extended_data[p])[i];
          break;
        case AV_SAMPLE_FMT_DBL:
          v = reinterpret_cast<const double*>(frame.extended_data[p])[i];
          break;
        default:
          throw std::runtime_error(std::string("unexpected sample format ") + av_get_sample_fmt_name(format));
      }
      sum += v * v;
    }
  }
  return sum;
}

}  // namespace

void write_opus(const std::filesystem::path& out, const PcmSound& sound, int bits_per_second) {
  const AVCodec* encoder = avcodec_find_encoder_by_name("libopus");
  if (!encoder) throw std::runtime_error("this FFmpeg has no Opus encoder (libopus)");
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());

  AVFormatContext* raw = nullptr;
  check(avformat_alloc_output_context2(&raw, nullptr, "ogg", out.c_str()), "ogg output");
  const OutputPtr oc(raw);
  oc->flags |= AVFMT_FLAG_BITEXACT;  // fixed stream serial numbers and no version tags: same bytes every run
  AVStream* stream = avformat_new_stream(oc.get(), nullptr);
  if (!stream) throw std::runtime_error("ogg output: no stream");

  const libav::CodecPtr codec(avcodec_alloc_context3(encoder));
  codec->sample_rate = kOpusRate;
  codec->sample_fmt = AV_SAMPLE_FMT_S16;
  av_channel_layout_default(&codec->ch_layout, sound.channels);
  codec->bit_rate = bits_per_second;
  codec->time_base = {1, kOpusRate};
  codec->flags |= AV_CODEC_FLAG_BITEXACT;
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "application", bits_per_second < kMusicBitsPerSecond ? "voip" : "audio", 0);
  const int opened = avcodec_open2(codec.get(), encoder, &options);
  av_dict_free(&options);
  check(opened, "opus encoder");
  check(avcodec_parameters_from_context(stream->codecpar, codec.get()), "opus stream");
  stream->time_base = codec->time_base;

  check(avio_open(&oc->pb, out.c_str(), AVIO_FLAG_WRITE), out.c_str());
  check(avformat_write_header(oc.get(), nullptr), "ogg header");

  const std::vector<std::int16_t> pcm = to_opus_rate(sound);
  const auto total = static_cast<int>(pcm.size() / static_cast<std::size_t>(sound.channels));
  const libav::FramePtr frame(av_frame_alloc());
  for (int start = 0; start < total; start += codec->frame_size) {
    frame->nb_samples = std::min(codec->frame_size, total - start);
    frame->format = codec->sample_fmt;
    check(av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout), "frame");
    check(av_frame_get_buffer(frame.get(), 0), "frame");
    std::copy_n(pcm.begin() + static_cast<std::ptrdiff_t>(start) * sound.channels, frame->nb_samples * sound.channels,
                reinterpret_cast<std::int16_t*>(frame->data[0]));
    frame->pts = start;
    check(avcodec_send_frame(codec.get(), frame.get()), "encoding");
    av_frame_unref(frame.get());
    write_packets(codec.get(), oc.get(), stream);
  }
  check(avcodec_send_frame(codec.get(), nullptr), "encoding");
  write_packets(codec.get(), oc.get(), stream);
  check(av_write_trailer(oc.get()), "ogg trailer");
}

SoundMeasure measure_sound(const std::filesystem::path& file) {
  AVFormatContext* raw = nullptr;
  check(avformat_open_input(&raw, file.c_str(), nullptr, nullptr), file.c_str());
  const InputPtr ic(raw);
  check(avformat_find_stream_info(ic.get(), nullptr), file.c_str());
  const AVCodec* decoder = nullptr;
  const int index = av_find_best_stream(ic.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  check(index, file.c_str());
  const libav::CodecPtr codec(avcodec_alloc_context3(decoder));
  check(avcodec_parameters_to_context(codec.get(), ic->streams[index]->codecpar), "decoder");
  codec->pkt_timebase = ic->streams[index]->time_base;
  check(avcodec_open2(codec.get(), decoder, nullptr), "decoder");

  const libav::PacketPtr packet(av_packet_alloc());
  const libav::FramePtr frame(av_frame_alloc());
  double squares = 0;
  long long samples = 0;  // over all channels
  long long per_channel = 0;
  int rate = 0;
  const auto drain = [&] {
    while (true) {
      const int rc = avcodec_receive_frame(codec.get(), frame.get());
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
      check(rc, "decoding");
      squares += sum_of_squares(*frame);
      samples += static_cast<long long>(frame->nb_samples) * frame->ch_layout.nb_channels;
      per_channel += frame->nb_samples;
      rate = frame->sample_rate;
    }
  };
  while (av_read_frame(ic.get(), packet.get()) >= 0) {
    if (packet->stream_index == index) {
      check(avcodec_send_packet(codec.get(), packet.get()), "decoding");
      drain();
    }
    av_packet_unref(packet.get());
  }
  check(avcodec_send_packet(codec.get(), nullptr), "decoding");
  drain();
  SoundMeasure m;
  if (rate > 0) m.seconds = static_cast<double>(per_channel) / rate;
  if (samples > 0 && squares > 0) m.rms_db = 10 * std::log10(squares / static_cast<double>(samples));
  return m;
}

std::pair<SoundMeasure, SoundMeasure> compress_wav(const std::filesystem::path& wav, const std::filesystem::path& out,
                                                   int bits_per_second) {
  write_opus(out, read_wav(wav), bits_per_second);
  const SoundMeasure before = measure_sound(wav);
  const SoundMeasure after = measure_sound(out);
  const double level = std::abs(after.rms_db - before.rms_db);
  const double length = std::abs(after.seconds - before.seconds);
  if (level > kMaxLevelDifferenceDb || length > kMaxLengthDifferenceSeconds)
    throw std::runtime_error(out.string() + " strays from " + wav.string() + ": " + std::to_string(level) + " dB, " +
                             std::to_string(length * 1000) + " ms");
  return {before, after};
}

}  // namespace qltools

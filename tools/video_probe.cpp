// Reading a media file back: what it holds, found by decoding all of it.
#include "video.h"

#include "libav.h"

namespace qltools {
namespace {

using namespace libav;

// Mean of the luma plane; the formats this sees (YUV 4:2:0 and JPEG-range alike) keep luma in plane 0.
double mean_luma(const AVFrame& f) {
  double sum = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) sum += f.data[0][y * f.linesize[0] + x];
  return f.width > 0 && f.height > 0 ? sum / (static_cast<double>(f.width) * f.height) : 0;
}

}  // namespace

MediaProbe probe_media(const std::filesystem::path& file) {
  AVFormatContext* raw_ic = nullptr;
  check(avformat_open_input(&raw_ic, file.c_str(), nullptr, nullptr), ("opening " + file.string()).c_str());
  std::unique_ptr<AVFormatContext, InputFree> ic(raw_ic);
  check(avformat_find_stream_info(ic.get(), nullptr), "reading stream info");

  MediaProbe probe;
  probe.container = ic->iformat->name;
  if (ic->duration != AV_NOPTS_VALUE) probe.duration = static_cast<double>(ic->duration) / AV_TIME_BASE;

  const int vi = av_find_best_stream(ic.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int ai = av_find_best_stream(ic.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  const auto open_decoder = [&](int index) -> CodecPtr {
    if (index < 0) return nullptr;
    const AVCodecParameters* par = ic->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) throw std::runtime_error("no decoder for a stream of " + file.string());
    CodecPtr dec(avcodec_alloc_context3(codec));
    check(avcodec_parameters_to_context(dec.get(), par), "decoder parameters");
    check(avcodec_open2(dec.get(), codec, nullptr), "opening a decoder");
    return dec;
  };
  CodecPtr vdec = open_decoder(vi);
  CodecPtr adec = open_decoder(ai);
  if (vdec) {
    probe.video_codec = avcodec_get_name(vdec->codec_id);
    probe.width = vdec->width;
    probe.height = vdec->height;
    probe.frame_rate = av_q2d(ic->streams[vi]->avg_frame_rate);
  }
  if (adec) {
    probe.audio_codec = avcodec_get_name(adec->codec_id);
    probe.audio_rate = adec->sample_rate;
    probe.audio_channels = adec->ch_layout.nb_channels;
  }

  FramePtr frame(av_frame_alloc());
  PacketPtr pkt(av_packet_alloc());
  const auto take = [&](AVCodecContext* dec, const AVPacket* p) {
    check(avcodec_send_packet(dec, p), "decoding");
    for (;;) {
      const int rc = avcodec_receive_frame(dec, frame.get());
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
      check(rc, "decoding");
      if (dec == vdec.get()) {
        ++probe.video_frames;
        probe.brightness.push_back(mean_luma(*frame));
      } else {
        probe.audio_samples += frame->nb_samples;
      }
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(ic.get(), pkt.get()) >= 0) {
    if (vdec && pkt->stream_index == vi)
      take(vdec.get(), pkt.get());
    else if (adec && pkt->stream_index == ai)
      take(adec.get(), pkt.get());
    av_packet_unref(pkt.get());
  }
  if (vdec) take(vdec.get(), nullptr);
  if (adec) take(adec.get(), nullptr);
  return probe;
}

}  // namespace qltools

// Small helpers over FFmpeg's libraries for the video makers: errors as exceptions, and owners
// that free what the libraries allocate.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <memory>
#include <stdexcept>
#include <string>

namespace qltools::libav {

// Throws std::runtime_error naming `what` when rc is an FFmpeg error.
inline void check(int rc, const char* what) {
  if (rc < 0) {
    char msg[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, msg, sizeof msg);
    throw std::runtime_error(std::string(what) + ": " + msg);
  }
}

struct CodecFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct InputFree {
  void operator()(AVFormatContext* ic) const { avformat_close_input(&ic); }
};

using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

}  // namespace qltools::libav

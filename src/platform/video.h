// The video window's decoder: an AVI read with FFmpeg, its pictures decoded as time passes
// and its sound track decoded whole at open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ql {

// The sound format the track is converted to: signed 16-bit native-endian, interleaved.
struct AudioTarget {
  int rate = 44100;
  int channels = 2;
};

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the file; false when it holds no readable video stream (error() says why).
  // The sound track, if any, is decoded at once to `audio` when one is given.
  bool open(const std::filesystem::path& file, std::optional<AudioTarget> audio);
  const std::string& error() const { return error_; }

  // Decodes up to the picture due `t_ms` after the start; true when the picture changed.
  bool advance(int64_t t_ms);
  bool has_picture() const { return has_picture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Writes the current picture as 32-bit ARGB pixels (SDL's ARGB8888), `pitch` bytes a row, to
  // `argb`, which holds width() x height() of them; false when there is no picture yet.
  bool picture_to(uint8_t* argb, int pitch);
  // When the next picture is due, after the start; nothing once the stream has ended.
  std::optional<int64_t> next_picture_ms() const;

  // The decoded sound track (empty when there is none).
  const std::vector<int16_t>& audio() const { return audio_; }
  std::vector<int16_t> take_audio() { return std::move(audio_); }

 private:
  struct Impl;
  bool decode_audio(const std::filesystem::path& file, AudioTarget target);
  bool decode_next();

  std::unique_ptr<Impl> impl_;
  std::string error_;
  bool has_picture_ = false;
  int width_ = 0, height_ = 0;
  std::vector<int16_t> audio_;
};

}  // namespace ql

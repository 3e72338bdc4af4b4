// The closing video of the top prize.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qltools {

// Writes <game>/videos/encerra.avi: the closing video of the top prize.
void make_closing_video(const std::filesystem::path& game_dir);

// What a media file holds, found by decoding all of it with libavformat/libavcodec.
struct MediaProbe {
  std::string container;
  std::string video_codec;
  std::string audio_codec;
  int width = 0;
  int height = 0;
  double frame_rate = 0;
  int video_frames = 0;            // frames decoded
  int audio_rate = 0;
  int audio_channels = 0;
  std::int64_t audio_samples = 0;  // per channel, decoded
  double duration = 0;             // seconds, as the container reports it
  std::vector<double> brightness;  // mean luma (0..255) of each decoded picture
};

// Throws std::runtime_error if the file cannot be opened or a stream fails to decode.
MediaProbe probe_media(const std::filesystem::path& file);

}  // namespace qltools

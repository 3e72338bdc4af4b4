// The closing video of the top prize.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "wav.h"

namespace qltools {

// Writes <game>/videos/encerra.avi: the closing video of the top prize.
void make_closing_video(const std::filesystem::path& game_dir);
// Writes <game>/videos/abertura.avi: the opening video, an animated title with its music.
void make_opening_video(const std::filesystem::path& game_dir);

// The size the videos are drawn at; they are written at the size of their window and scaled to it.
inline constexpr double kDrawWidth = 320, kDrawHeight = 240;

// A video to write: its size, its pictures (drawn at each moment t in seconds, on a kDrawWidth x
// kDrawHeight canvas scaled to the video's size) and its sound.
struct AviRecipe {
  int width = 320;
  int height = 240;
  int fps = 25;
  double seconds = 10;
  std::function<void(cairo_t*, double)> draw;
  PcmSound music;  // one audio chunk of rate / fps samples goes with each picture
};
// Drawing shared by the videos: a four-pointed twinkle, and gold text centred on (cx, baseline).
void draw_sparkle(cairo_t* cr, double x, double y, double r, double alpha);
void gold_text(cairo_t* cr, const char* text, double cx, double baseline, double size, double alpha);

// Writes an AVI file with MPEG-4 pictures and PCM sound, the same bytes on every run.
void write_avi(const std::filesystem::path& file, const AviRecipe& recipe);

// What a media file holds, found by decoding all of it with libavformat/libavcodec.
struct MediaProbe {
  std::string container;
  std::string video_codec;
  std::string audio_codec;
  int width = 0;
  int height = 0;
  double frame_rate = 0;
  int video_frames = 0;  // frames decoded
  int audio_rate = 0;
  int audio_channels = 0;
  std::int64_t audio_samples = 0;  // per channel, decoded
  double duration = 0;             // seconds, as the container reports it
  std::vector<double> brightness;  // mean luma (0..255) of each decoded picture
};

// Throws std::runtime_error if the file cannot be opened or a stream fails to decode.
MediaProbe probe_media(const std::filesystem::path& file);

}  // namespace qltools

// Long sounds stored small: Ogg Opus files made with FFmpeg's libraries, and a measure of any
// sound file FFmpeg reads, to check that a compressed sound still matches its WAV.
#pragma once

#include <filesystem>

#include "wav.h"

namespace qltools {

// Speech stays clear at this rate; music needs more.
inline constexpr int kSpeechBitsPerSecond = 20000;
inline constexpr int kMusicBitsPerSecond = 64000;

// Encodes `sound` into an Ogg Opus file at `out` (parent folders are made). The same sound
// gives the same bytes on every run. Throws std::runtime_error.
void write_opus(const std::filesystem::path& out, const PcmSound& sound, int bits_per_second);

// Length and loudness of a sound file (WAV, Ogg, anything FFmpeg decodes).
struct SoundMeasure {
  double seconds = 0;
  double rms_db = -200;  // RMS level in dB below full scale, over all channels
};
SoundMeasure measure_sound(const std::filesystem::path& file);

// How far a compressed copy may stray from its WAV and still sound the same.
inline constexpr double kMaxLevelDifferenceDb = 1.0;
inline constexpr double kMaxLengthDifferenceSeconds = 0.050;

// Encodes the WAV at `wav` into `out` and checks the copy against it; the WAV is left alone.
// Throws std::runtime_error when the copy strays further than the limits above. Returns the
// two measures, WAV first.
std::pair<SoundMeasure, SoundMeasure> compress_wav(const std::filesystem::path& wav, const std::filesystem::path& out,
                                                   int bits_per_second);

}  // namespace qltools

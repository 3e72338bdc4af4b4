// Spoken lines for the game, made with espeak-ng.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ogg_sound.h"

namespace qltools {

struct SpeechSettings {
  std::string voice = "en-us";
  int words_per_minute = 150;
  int pitch = 50;  // espeak-ng's 0..99 scale; 50 is its default
};

// Speaks `text` into a 16-bit mono WAV at `out` (parent folders are made). espeak-ng runs as a
// program with the text as an argument; its recording is then trimmed of leading and trailing
// silence and brought to a common loudness. Throws std::runtime_error when espeak-ng cannot be
// started, fails, or produces nothing.
void speak_to_wav(const std::string& text, const std::filesystem::path& out, const SpeechSettings& settings = {});

// As speak_to_wav, but stored as Ogg Opus at `out`: the spoken WAV is made beside it, compressed,
// checked against the compressed copy and removed. Returns how far the copy strays from the WAV.
struct Compressed {
  double level_db = 0;  // difference in RMS level
  double seconds = 0;   // difference in length
};
Compressed speak_to_ogg(const std::string& text, const std::filesystem::path& out, const SpeechSettings& settings = {});

// Many lines at once: up to `at_once` espeak-ng programs run side by side (each is mostly start-up).
struct SpeechJob {
  std::string text;
  std::filesystem::path out;
  SpeechSettings settings;
};
void speak_to_wavs(const std::vector<SpeechJob>& jobs, int at_once = 4);

}  // namespace qltools

// Spoken lines for the game's files, made with the game's own speech engine (src/platform/speech.h).
#pragma once

#include <filesystem>
#include <string>

#include "ogg_sound.h"
#include "platform/speech.h"
#include "platform/words.h"

namespace qltools {

struct SpeechSettings {
  std::string voice{ql::kDefaultVoice};
  int words_per_minute = 150;
  int pitch = 50;  // espeak-ng's 0..99 scale; 50 is its default
  ql::SpeechRequest saying(std::string text) const { return {std::move(text), voice, words_per_minute, pitch}; }
};

// Speaks `text` into a 16-bit mono WAV at `out` (parent folders are made), trimmed of leading and
// trailing silence and brought to a common loudness. Throws ql::SpeechError when espeak-ng
// cannot speak it (no such voice, no data) and std::runtime_error when the file cannot be written.
void speak_to_wav(const std::string& text, const std::filesystem::path& out, const SpeechSettings& settings = {});

// As speak_to_wav, but stored as Ogg Opus at `out`: the spoken WAV is made beside it, compressed,
// checked against the compressed copy and removed. Returns how far the copy strays from the WAV.
struct Compressed {
  double level_db = 0;  // difference in RMS level
  double seconds = 0;   // difference in length
};
Compressed speak_to_ogg(const std::string& text, const std::filesystem::path& out, const SpeechSettings& settings = {});

}  // namespace qltools

#include "voice.h"

#include <cmath>

#include "wav.h"

namespace qltools {

void speak_to_wav(const std::string& text, const std::filesystem::path& out, const SpeechSettings& settings) {
  ql::Speaker speaker;
  const ql::SpokenSound spoken = speaker.speak(settings.saying(text));
  write_wav(out, PcmSound{spoken.rate, 1, spoken.samples});
}

Compressed speak_to_ogg(const std::string& text, const std::filesystem::path& out, const SpeechSettings& settings) {
  std::filesystem::path wav = out;
  wav += ".wav";
  speak_to_wav(text, wav, settings);
  try {
    const auto [before, after] = compress_wav(wav, out, kSpeechBitsPerSecond);
    std::filesystem::remove(wav);
    return {std::abs(after.rms_db - before.rms_db), std::abs(after.seconds - before.seconds)};
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(wav, ignored);
    throw;
  }
}

}  // namespace qltools

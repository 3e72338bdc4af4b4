// 16-bit PCM WAV files: the only sound format the game-data makers write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qltools {

struct PcmSound {
  int rate = 22050;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved when channels > 1
};

// Writes a canonical 44-byte-header WAV (parent folders are made). Throws std::runtime_error.
void write_wav(const std::filesystem::path& file, const PcmSound& sound);

// Reads a 16-bit PCM WAV, skipping chunks other than "fmt " and "data". A data size larger than
// the file (as left by writers that stream) is clipped to what is there. Throws std::runtime_error
// on anything that is not 16-bit PCM.
PcmSound read_wav(const std::filesystem::path& file);

}  // namespace qltools

#include "wav.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace qltools {
namespace {

void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put_u16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

std::uint32_t get_u32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t get_u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

void write_wav(const std::filesystem::path& file, const PcmSound& sound) {
  if (sound.channels < 1 || sound.rate < 1) throw std::runtime_error("write_wav: bad format for " + file.string());
  const auto data_bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + data_bytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  put_u32(out, 36 + data_bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, static_cast<std::uint16_t>(sound.channels));
  put_u32(out, static_cast<std::uint32_t>(sound.rate));
  put_u32(out, static_cast<std::uint32_t>(sound.rate * sound.channels * 2));
  put_u16(out, static_cast<std::uint16_t>(sound.channels * 2));
  put_u16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put_u32(out, data_bytes);
  for (std::int16_t s : sound.samples) put_u16(out, static_cast<std::uint16_t>(s));

  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!f) throw std::runtime_error("write_wav: cannot write " + file.string());
}

PcmSound read_wav(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) throw std::runtime_error("read_wav: cannot open " + file.string());
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const auto bad = [&](const char* why) { return std::runtime_error("read_wav: " + file.string() + ": " + why); };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw bad("not a RIFF/WAVE file");

  PcmSound sound;
  bool have_fmt = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + pos;
    const std::size_t size = get_u32(chunk + 4);
    const std::size_t body = pos + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > bytes.size()) throw bad("short fmt chunk");
      const unsigned char* p = bytes.data() + body;
      if (get_u16(p) != 1 || get_u16(p + 14) != 16) throw bad("not 16-bit PCM");
      sound.channels = get_u16(p + 2);
      sound.rate = static_cast<int>(get_u32(p + 4));
      if (sound.channels < 1 || sound.rate < 1) throw bad("bad channel count or rate");
      have_fmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_fmt) throw bad("data before fmt");
      const std::size_t n = std::min(size, bytes.size() - body) / 2;
      sound.samples.resize(n);
      for (std::size_t i = 0; i < n; ++i)
        sound.samples[i] = static_cast<std::int16_t>(get_u16(bytes.data() + body + 2 * i));
      return sound;
    }
    pos = body + size + (size & 1);
  }
  throw bad("no data chunk");
}

}  // namespace qltools

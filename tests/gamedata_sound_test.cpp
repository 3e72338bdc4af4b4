// The round's sound files and the closing video, made into a scratch folder and read back.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing.h"
#include "music.h"
#include "ogg_sound.h"
#include "sounds.h"
#include "video.h"
#include "voice.h"

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> slurp(const fs::path& p) {
  std::vector<unsigned char> bytes(fs::file_size(p));
  std::ifstream f(p, std::ios::binary);
  f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

std::uint32_t u32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// What the header of a canonical 16-bit PCM WAV says, checked byte by byte.
struct WavInfo {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
  double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

WavInfo parse_wav(const fs::path& p) {
  const std::vector<unsigned char> b = slurp(p);
  if (b.size() < 44) throw std::runtime_error("too short");
  if (std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVEfmt ", 8) ||
      std::memcmp(b.data() + 36, "data", 4))
    throw std::runtime_error("bad chunk layout");
  if (u32(b.data() + 4) != b.size() - 8) throw std::runtime_error("RIFF size disagrees with the file");
  if (u16(b.data() + 20) != 1 || u16(b.data() + 34) != 16) throw std::runtime_error("not 16-bit PCM");
  WavInfo w;
  w.channels = u16(b.data() + 22);
  w.rate = static_cast<int>(u32(b.data() + 24));
  if (u32(b.data() + 28) != static_cast<std::uint32_t>(w.rate * w.channels * 2) || u16(b.data() + 32) != w.channels * 2)
    throw std::runtime_error("byte rate or block align wrong");
  const std::uint32_t data = u32(b.data() + 40);
  if (data != b.size() - 44 || data % 2) throw std::runtime_error("data size disagrees with the file");
  w.samples.resize(data / 2);
  for (std::size_t i = 0; i < w.samples.size(); ++i)
    w.samples[i] = static_cast<std::int16_t>(u16(b.data() + 44 + 2 * i));
  return w;
}

int peak(const WavInfo& w) {
  int top = 0;
  for (auto s : w.samples) top = std::max(top, std::abs(static_cast<int>(s)));
  return top;
}

// One scratch game folder per test program; the sounds and the video are each made on first use,
// so a test run on its own (as ctest does) only makes what it reads.
class RoundData : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    if (made_video_) qltools::release_drawing_caches();
    if (dir_) fs::remove_all(*dir_);
    delete dir_;
    dir_ = nullptr;
  }
  static const fs::path& dir() {
    if (!dir_) {
      dir_ = new fs::path(fs::temp_directory_path() / ("ql_sound_test_" + std::to_string(::getpid())));
      fs::remove_all(*dir_);
    }
    return *dir_;
  }
  static const fs::path& with_sounds() {
    if (!made_sounds_) qltools::make_round_sounds(dir());
    made_sounds_ = true;
    return dir();
  }
  static const fs::path& with_video() {
    if (!made_video_) {
      qltools::make_closing_video(dir());
      qltools::make_opening_video(dir());
    }
    made_video_ = true;
    return dir();
  }

 private:
  static inline fs::path* dir_ = nullptr;
  static inline bool made_sounds_ = false;
  static inline bool made_video_ = false;
};

struct Expected {
  std::string path;
  double min_seconds;
  double max_seconds;
  bool silent;
  bool voice = false;
};

std::vector<Expected> expected_files() {
  std::vector<Expected> files;
  for (const char* v : {"rodada1",    "rodada2", "rodada3", "1000",     "2000",   "3000",     "4000",   "5000",
                        "10000",      "20000",   "30000",   "40000",    "50000",  "100000",   "200000", "300000",
                        "400000",     "500000",  "1000000", "correta",  "errada", "CERTEZA2", "ouro",   "MEIOMILHO",
                        "FALTAPEITO", "tempo",   "quale",   "entendeu", "nome",   "tchau"})
    files.push_back({std::string("audios/") + v + ".ogg", 0.4, 6.0, false, true});
  for (const char* v : {"audios/carta.ogg", "audios/TIRATRES.ogg", "audios/colegas.ogg"})
    files.push_back({v, 0.4, 3.0, false, true});  // the helps' narrations, short enough for their 3 and 7 s
  files.push_back({"audios/BOASORTE.ogg", 0.4, 6.0, false, true});
  for (const char* s : {"audios/susp1.ogg", "audios/susp2.ogg", "audios/susp3.ogg", "audios/susp4.ogg",
                        "audios/susp5.ogg", "audios/susp6.ogg"})
    files.push_back({s, 28, 32, false});
  files.push_back({"audios/TEMA_2.ogg", 7, 10, false});
  files.push_back({"sons/VALOR.wav", 2, 3, false});
  files.push_back({"sons/VEZ.wav", 1, 2.5, false});
  files.push_back({"sons/FESTA.wav", 5, 8, false});
  files.push_back({"sons/60.wav", 1, 2, false});
  files.push_back({"sons/OHOU.wav", 0.5, 1.0, false});  // over before the skip's one second
  files.push_back({"sons/70.wav", 1.5, 3.0, false});
  files.push_back({"sons/clique2.wav", 0.01, 0.15, false});
  files.push_back({"audios/tema.ogg", 6, 12, false});
  files.push_back({"sons/letra.wav", 0.01, 0.15, false});
  files.push_back({"sons/semsom.wav", 0.15, 0.25, true});
  files.push_back({"audios/SEMSOM.WAV", 0.15, 0.25, true});
  return files;
}

TEST_F(RoundData, EveryWavIsThereWithAGoodHeaderLengthAndLevel) {
  const fs::path& game = with_sounds();
  const auto files = expected_files();
  for (const Expected& e : files) {
    SCOPED_TRACE(e.path);
    ASSERT_TRUE(fs::is_regular_file(game / e.path));
    if (fs::path(e.path).extension() == ".ogg") {
      // Stored compressed: its length, and a level that is heard (the music's sits under the
      // voices'; the voices were checked against their WAVs when they were made).
      const qltools::SoundMeasure m = qltools::measure_sound(game / e.path);
      EXPECT_GE(m.seconds, e.min_seconds);
      EXPECT_LE(m.seconds, e.max_seconds);
      EXPECT_GT(m.rms_db, e.voice ? -25 : -40);
      EXPECT_LT(m.rms_db, -6);
      // The game asks for it by its .wav name; no WAV of that name stands in front of it.
      EXPECT_FALSE(fs::exists(game / fs::path(e.path).replace_extension(".wav")));
      continue;
    }
    WavInfo w;
    ASSERT_NO_THROW(w = parse_wav(game / e.path));
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
    EXPECT_TRUE(w.channels == 1 || w.channels == 2) << w.channels;
    EXPECT_GE(w.seconds(), e.min_seconds);
    EXPECT_LE(w.seconds(), e.max_seconds);
    if (e.silent) {
      EXPECT_EQ(peak(w), 0);
    } else {
      EXPECT_GT(peak(w), 3000);   // clearly audible
      EXPECT_LT(peak(w), 32767);  // and not clipped flat
    }
    if (e.voice) {
      // Trimmed: speech starts within a tenth of a second and the file ends in near silence.
      const auto first = std::find_if(w.samples.begin(), w.samples.end(), [](auto v) { return std::abs(v) > 1000; });
      EXPECT_LT(first - w.samples.begin(), w.rate / 10);
      EXPECT_LT(std::abs(w.samples.back()), 200);
    }
  }
  EXPECT_NE(slurp(game / "audios/2000.ogg"), slurp(game / "audios/3000.ogg"));
  // The maker's own list names the same files.
  std::vector<std::string> listed;
  for (const auto& f : qltools::round_sound_files()) listed.push_back(f.path.generic_string());
  std::vector<std::string> wanted;
  for (const Expected& e : files) wanted.push_back(e.path);
  std::sort(listed.begin(), listed.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(listed, wanted);
}

TEST_F(RoundData, SuspenseTracksDifferAndLoopWithoutAClick) {
  std::vector<WavInfo> tracks;
  for (int n = 1; n <= 6; ++n) {
    qltools::PcmSound s = qltools::music::suspense(n);
    tracks.push_back({s.rate, s.channels, std::move(s.samples)});
  }
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    SCOPED_TRACE("susp" + std::to_string(i + 1));
    for (std::size_t j = i + 1; j < tracks.size(); ++j) EXPECT_NE(tracks[i].samples, tracks[j].samples);
    // The step from the last sample back to the first is like the track's ordinary steps, so the
    // loop point does not click.
    const auto& s = tracks[i].samples;
    std::vector<int> steps;
    for (std::size_t k = 1; k < s.size(); ++k) steps.push_back(std::abs(s[k] - s[k - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2), steps.end());
    EXPECT_LE(std::abs(s.front() - s.back()), 3 * steps[steps.size() / 2]);
    // Quiet beds: they sit under the voices.
    EXPECT_LT(peak(tracks[i]), 16000);
  }
}

// The maker runs as a program of its own in every build: two runs of it make the same files. (In
// one process the speech engine carries a trace of what it spoke before into the next line.)
TEST_F(RoundData, SoundsAreTheSameOnEveryRun) {
  if (const char* into = std::getenv("QL_ROUND_SOUNDS_INTO")) {
    qltools::make_round_sounds(into);
    return;
  }
  const fs::path runs = dir() / "runs";
  for (const char* run : {"first", "again"}) {
    const std::string command = "QL_ROUND_SOUNDS_INTO=" + (runs / run).string() + " " +
                                fs::read_symlink("/proc/self/exe").string() +
                                " --gtest_filter=RoundData.SoundsAreTheSameOnEveryRun > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  for (const auto& f : qltools::round_sound_files()) {
    SCOPED_TRACE(f.path.string());
    EXPECT_EQ(slurp(runs / "first" / f.path), slurp(runs / "again" / f.path));
  }
}

TEST_F(RoundData, VideosDecodeWithPictureAndSound) {
  struct Video {
    const char* file;
    double seconds;
  };
  for (const Video v : {Video{"videos/encerra.avi", 10.0}, Video{"videos/abertura.avi", 15.0}}) {
    SCOPED_TRACE(v.file);
    const fs::path avi = with_video() / v.file;
    ASSERT_TRUE(fs::is_regular_file(avi));
    EXPECT_LT(fs::file_size(avi), 3u * 1024 * 1024);
    const qltools::MediaProbe p = qltools::probe_media(avi);
    EXPECT_EQ(p.container, "avi");
    EXPECT_EQ(p.video_codec, "mpeg4");
    EXPECT_EQ(p.audio_codec, "pcm_s16le");
    // Both fill the game's whole 640 x 480 screen.
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 480);
    EXPECT_GE(p.frame_rate, 15);
    EXPECT_LE(p.frame_rate, 25);
    EXPECT_NEAR(p.duration, v.seconds, 0.5);
    EXPECT_NEAR(p.video_frames / p.frame_rate, v.seconds, 0.2);
    ASSERT_GT(p.audio_rate, 0);
    EXPECT_NEAR(static_cast<double>(p.audio_samples) / p.audio_rate, v.seconds, 0.2);
    ASSERT_EQ(p.brightness.size(), static_cast<std::size_t>(p.video_frames));
    // It fades in from black, is lit in the middle, and moves.
    const std::size_t mid = p.brightness.size() / 2;
    EXPECT_LT(p.brightness.front(), 20);
    EXPECT_GT(p.brightness[mid], 25);
    EXPECT_NE(p.brightness[mid], p.brightness[mid + 5]);
  }
}

// A spoken line stored compressed keeps the loudness and length of the WAV it was made from.
TEST(Speech, CompressedLineMatchesItsWav) {
  const fs::path dir = fs::temp_directory_path() / ("ql_ogg_voice_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // A known tone first: a half-scale sine is 9 dB below full scale, 1.5 s long, in either form.
  qltools::PcmSound tone;
  for (int i = 0; i < tone.rate * 3 / 2; ++i)
    tone.samples.push_back(
        static_cast<std::int16_t>(std::lround(16384 * std::sin(2 * std::numbers::pi * 440 * i / tone.rate))));
  qltools::write_wav(dir / "tone.wav", tone);
  const auto [wav, ogg] = qltools::compress_wav(dir / "tone.wav", dir / "tone.ogg", qltools::kSpeechBitsPerSecond);
  EXPECT_NEAR(wav.rms_db, -9.03, 0.05);
  EXPECT_NEAR(wav.seconds, 1.5, 0.001);
  EXPECT_NEAR(ogg.rms_db, wav.rms_db, qltools::kMaxLevelDifferenceDb);
  EXPECT_NEAR(ogg.seconds, wav.seconds, qltools::kMaxLengthDifferenceSeconds);
  EXPECT_LT(fs::file_size(dir / "tone.ogg") * 4, fs::file_size(dir / "tone.wav"));

  const qltools::Compressed voice = qltools::speak_to_ogg("Which planet is known as the red planet?", dir / "N1.ogg");
  EXPECT_LE(voice.level_db, qltools::kMaxLevelDifferenceDb);
  EXPECT_LE(voice.seconds, qltools::kMaxLengthDifferenceSeconds);
  EXPECT_GT(qltools::measure_sound(dir / "N1.ogg").seconds, 1.5);
  // Only the compressed file is left.
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"N1.ogg", "tone.ogg", "tone.wav"}));
  fs::remove_all(dir);
}

TEST(Speech, FailingEspeakIsReported) {
  const fs::path out = fs::temp_directory_path() / ("ql_bad_voice_" + std::to_string(::getpid()) + ".wav");
  qltools::SpeechSettings bad;
  bad.voice = "nosuchvoice";  // espeak-ng has no such voice
  EXPECT_THROW(qltools::speak_to_wav("Hello.", out, bad), std::runtime_error);
  fs::remove(out);
}

}  // namespace

// Speech: a text spoken by espeak-ng into a sound in memory, trimmed of its leading and trailing
// silence and brought to the loudness of the game's other voices.
//
// espeak-ng keeps its state in the process and is not safe to share between threads, and damaged
// data (a file cut short by a half-written upgrade) can crash it. So each Speaker runs the engine
// in a process of its own, started with the first request (this same program started again,
// which serves before its main): a fault in the engine ends that process, never the game, which
// then plays on silent. The game asks for sounds and looks later whether they are ready; it never
// waits on the engine.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/words.h"

namespace ql {

// What a voice says and how: the words (UTF-8), an espeak-ng voice name ("en-us", "fr"), its
// speed in words a minute and its pitch on espeak-ng's 0-99 scale.
struct SpeechRequest {
  std::string text;
  std::string voice = std::string(kDefaultVoice);
  int words_per_minute = 150;
  int pitch = 50;
  bool operator<(const SpeechRequest& o) const;
  bool operator==(const SpeechRequest&) const = default;
};

// 16-bit mono samples.
struct SpokenSound {
  int rate = 22050;
  std::vector<int16_t> samples;
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

class SpeechError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why `voice` cannot be handed to espeak-ng, which takes a name with a slash or dots for a path
// and reads whatever file it names as a voice; empty when it can. A voice name holds letters,
// digits, '-' and '+' ("en-us", "pt-br", "en+f3"), at most 40 of them; the engine also takes a
// voice by the exact name it lists it under ("English (Caribbean)").
std::string voice_name_problem(std::string_view voice);

// A voice espeak-ng has: the name a pack's voice may give ("en-us") and the voice's own name.
struct VoiceEntry {
  std::string language;
  std::string name;
};
// Every voice of espeak-ng's data (`data_dir`, or the system's), by language. Asked of the engine
// in a process of its own, as the Speaker does; throws SpeechError when it cannot tell.
std::vector<VoiceEntry> list_voices(const std::optional<std::filesystem::path>& data_dir = std::nullopt);

// Keeps 20 ms of air before the first sound and 125 ms after the last, drops the rest, brings
// the peak to about -1 dBFS and fades the ends in and out over 10 ms. Throws SpeechError for a
// sound that is silence throughout.
void tidy_speech(SpokenSound& s);

class Speaker {
 public:
  // `data_dir`: espeak-ng's data folder; none for the system's (or $ESPEAK_DATA_PATH's). The
  // engine's process starts with the first request.
  explicit Speaker(std::optional<std::filesystem::path> data_dir = std::nullopt);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  struct Outcome {
    enum class State { Speaking, Ready, Failed } state = State::Speaking;
    std::shared_ptr<const SpokenSound> sound;  // when Ready
    std::string error;                         // when Failed: what went wrong, in a line
  };

  // Asks for the sound of `r`; returns at once. A sound asked for again is made once.
  void ask(const SpeechRequest& r);
  // What became of `r`, asked for now when it never was. Never waits.
  Outcome look(const SpeechRequest& r);
  // Waits until every sound asked for is made (tools, benchmarks and tests, never the game).
  void settle();
  // Speaks `r` on this Speaker's thread and waits for it: the sound, or SpeechError.
  SpokenSound speak(const SpeechRequest& r);

  // Why no sound can be made at all (espeak-ng's data cannot be read, or the engine failed), once
  // that is known.
  std::optional<std::string> unavailable() const;
  // True the first time it is called with a given failure: a failure is told once.
  bool first_telling(const std::string& error);

 private:
  struct Entry {
    Outcome outcome;
    uint64_t asked = 0;  // order of asking, for dropping the oldest finished sounds
  };
  void run();
  std::shared_ptr<Entry> enter(const SpeechRequest& r);  // under lock_
  void keep_few();                                       // drops the oldest finished sounds beyond a few; under lock_

  std::optional<std::filesystem::path> data_dir_;
  mutable std::mutex lock_;
  std::condition_variable wake_;     // work for the engine's thread, or the end
  std::condition_variable settled_;  // a sound was made
  std::map<SpeechRequest, std::shared_ptr<Entry>> entries_;
  std::deque<SpeechRequest> queue_;  // oldest first
  uint64_t asked_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
  std::optional<std::string> unavailable_;
  std::vector<std::string> told_;
  std::thread thread_;  // started with the first request
};

}  // namespace ql

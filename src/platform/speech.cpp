#include "platform/speech.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace ql {

namespace {

// A few finished sounds are kept for the screen that will play them; older ones go.
constexpr std::size_t kKeptSounds = 8;

// espeak-ng is one engine per process: the Speaker whose thread holds this lock owns it.
std::mutex& engine_lock() {
  static std::mutex lock;
  return lock;
}

std::string status_text(espeak_ng_STATUS status) {
  char text[512] = {};
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

// espeak-ng hands the sound over in pieces, with the request's samples as user data.
int take_samples(short* wav, int count, espeak_EVENT* events) {
  if (!wav || count <= 0 || !events) return 0;
  auto* samples = static_cast<std::vector<int16_t>*>(events->user_data);
  if (samples) samples->insert(samples->end(), wav, wav + count);
  return 0;
}

// The engine as one thread sees it: started, with the voice it speaks in now. espeak-ng starts
// once per process and is never stopped (stopping it and starting it again hangs it); a later
// owner finds it started, and must ask for the same data folder.
class Engine {
 public:
  explicit Engine(const std::optional<std::filesystem::path>& data_dir) {
    struct Started {
      std::optional<std::filesystem::path> data_dir;
      int rate = 0;
    };
    static std::optional<Started> started;  // guarded by engine_lock()
    if (started) {
      if (started->data_dir != data_dir)
        problem_ = "espeak-ng was started with other data (" +
                   (started->data_dir ? started->data_dir->string() : std::string("the system's")) + ")";
      rate_ = started->rate;
      return;
    }
    espeak_ng_InitializePath(data_dir ? data_dir->c_str() : nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) {
      problem_ = "espeak-ng cannot start (" + status_text(status) + (data_dir ? " in " + data_dir->string() : "") + ")";
      return;
    }
    espeak_SetSynthCallback(take_samples);
    rate_ = espeak_ng_GetSampleRate();
    started = Started{data_dir, rate_};
  }

  const std::string& problem() const { return problem_; }

  SpokenSound speak(const SpeechRequest& r) {
    if (!problem_.empty()) throw SpeechError(problem_);
    if (r.voice != voice_) {
      voice_.clear();
      // A voice by its name ("en-us", "fr"), else by its language ("en-gb"), as espeak-ng's own
      // program picks one.
      espeak_ng_STATUS status = espeak_ng_SetVoiceByName(r.voice.c_str());
      if (status == ENS_VOICE_NOT_FOUND) {
        espeak_VOICE wanted{};
        wanted.languages = r.voice.c_str();
        status = espeak_ng_SetVoiceByProperties(&wanted);
      }
      if (status == ENS_VOICE_NOT_FOUND) throw SpeechError("espeak-ng has no voice \"" + r.voice + "\"");
      if (status != ENS_OK) throw SpeechError("the voice \"" + r.voice + "\" cannot be used: " + status_text(status));
      voice_ = r.voice;
    }
    espeak_ng_SetParameter(espeakRATE, r.words_per_minute, 0);
    espeak_ng_SetParameter(espeakPITCH, r.pitch, 0);
    SpokenSound sound;
    sound.rate = rate_;
    const espeak_ng_STATUS status = espeak_ng_Synthesize(r.text.c_str(), r.text.size() + 1, 0, POS_CHARACTER, 0,
                                                         espeakCHARS_UTF8, nullptr, &sound.samples);
    if (status != ENS_OK) throw SpeechError("espeak-ng cannot speak \"" + r.text + "\": " + status_text(status));
    tidy_speech(sound);
    return sound;
  }

 private:
  std::string problem_;
  int rate_ = 22050;
  std::string voice_;
};

}  // namespace

bool SpeechRequest::operator<(const SpeechRequest& o) const {
  return std::tie(text, voice, words_per_minute, pitch) < std::tie(o.text, o.voice, o.words_per_minute, o.pitch);
}

void tidy_speech(SpokenSound& s) {
  constexpr int kThreshold = 300;  // about -40 dBFS
  const std::size_t lead = static_cast<std::size_t>(s.rate / 50);  // 20 ms
  const std::size_t tail = static_cast<std::size_t>(s.rate / 8);   // 125 ms
  const auto loud = [](int16_t v) { return std::abs(static_cast<int>(v)) > kThreshold; };
  const auto first = std::find_if(s.samples.begin(), s.samples.end(), loud);
  if (first == s.samples.end()) throw SpeechError("espeak-ng made nothing but silence");
  const auto last = std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base();
  const auto from = static_cast<std::size_t>(first - s.samples.begin());
  const auto to = static_cast<std::size_t>(last - s.samples.begin());
  const std::size_t begin = from > lead ? from - lead : 0;
  const std::size_t end = std::min(s.samples.size(), to + tail);
  std::vector<int16_t> kept(s.samples.begin() + static_cast<std::ptrdiff_t>(begin),
                            s.samples.begin() + static_cast<std::ptrdiff_t>(end));

  int peak = 1;
  for (const int16_t v : kept) peak = std::max(peak, std::abs(static_cast<int>(v)));
  const double gain = 0.89 * 32767 / peak;  // about -1 dBFS
  const std::size_t fade = std::min(kept.size() / 2, static_cast<std::size_t>(s.rate / 100));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    double g = gain;
    if (i < fade) g *= static_cast<double>(i) / static_cast<double>(fade);
    if (kept.size() - i <= fade) g *= static_cast<double>(kept.size() - i - 1) / static_cast<double>(fade);
    kept[i] = static_cast<int16_t>(std::lround(kept[i] * g));
  }
  s.samples = std::move(kept);
}

Speaker::Speaker(std::optional<std::filesystem::path> data_dir) : data_dir_(std::move(data_dir)) {}

Speaker::~Speaker() {
  {
    const std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<Speaker::Entry> Speaker::enter(const SpeechRequest& r) {
  auto& entry = entries_[r];
  if (entry) return entry;
  entry = std::make_shared<Entry>();
  entry->asked = ++asked_;
  if (unavailable_) {
    entry->outcome = Outcome{Outcome::State::Failed, nullptr, *unavailable_};
    return entry;
  }
  queue_.push_back(r);
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  wake_.notify_one();
  return entry;
}

void Speaker::ask(const SpeechRequest& r) {
  const std::lock_guard guard(lock_);
  enter(r);
}

Speaker::Outcome Speaker::look(const SpeechRequest& r) {
  const std::lock_guard guard(lock_);
  return enter(r)->outcome;
}

void Speaker::settle() {
  std::unique_lock guard(lock_);
  settled_.wait(guard, [this] { return queue_.empty() && !busy_; });
}

SpokenSound Speaker::speak(const SpeechRequest& r) {
  std::unique_lock guard(lock_);
  const auto entry = enter(r);
  settled_.wait(guard, [&] { return entry->outcome.state != Outcome::State::Speaking; });
  if (entry->outcome.state == Outcome::State::Failed) throw SpeechError(entry->outcome.error);
  return *entry->outcome.sound;
}

std::optional<std::string> Speaker::unavailable() const {
  const std::lock_guard guard(lock_);
  return unavailable_;
}

bool Speaker::first_telling(const std::string& error) {
  const std::lock_guard guard(lock_);
  if (std::find(told_.begin(), told_.end(), error) != told_.end()) return false;
  told_.push_back(error);
  return true;
}

void Speaker::keep_few() {
  std::vector<std::pair<uint64_t, const SpeechRequest*>> finished;
  for (const auto& [request, entry] : entries_)
    if (entry->outcome.state != Outcome::State::Speaking) finished.emplace_back(entry->asked, &request);
  if (finished.size() <= kKeptSounds) return;
  std::sort(finished.begin(), finished.end());
  std::vector<SpeechRequest> old;
  for (std::size_t i = 0; i + kKeptSounds < finished.size(); ++i) old.push_back(*finished[i].second);
  for (const auto& r : old) entries_.erase(r);
}

void Speaker::run() {
  // Waits here while another Speaker of the process owns the engine.
  const std::lock_guard owner(engine_lock());
  Engine engine(data_dir_);
  std::unique_lock guard(lock_);
  if (!engine.problem().empty()) unavailable_ = engine.problem();
  for (;;) {
    wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    const SpeechRequest r = queue_.front();
    queue_.pop_front();
    busy_ = true;
    guard.unlock();
    Outcome made;
    try {
      made = Outcome{Outcome::State::Ready, std::make_shared<const SpokenSound>(engine.speak(r)), {}};
    } catch (const SpeechError& e) {
      made = Outcome{Outcome::State::Failed, nullptr, e.what()};
    }
    guard.lock();
    busy_ = false;
    if (const auto it = entries_.find(r); it != entries_.end()) it->second->outcome = std::move(made);
    keep_few();
    settled_.notify_all();
  }
  // Nothing asked for is left waiting.
  for (const auto& r : queue_)
    if (const auto it = entries_.find(r); it != entries_.end())
      it->second->outcome = Outcome{Outcome::State::Failed, nullptr, "the game is closing"};
  queue_.clear();
  settled_.notify_all();
}

}  // namespace ql

#include "platform/speech.h"

#include <espeak-ng/espeak_ng.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace ql {

namespace {

// A few finished sounds are kept for the screen that will play them; older ones go.
constexpr std::size_t kKeptSounds = 8;
constexpr std::size_t kLongestVoiceName = 40;
// No spoken line lasts ten minutes: a longer answer from the engine's process is a fault.
constexpr uint32_t kMostSamples = 22050 * 600;

std::string status_text(espeak_ng_STATUS status) {
  char text[512] = {};
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

// A voice name as a message shows it: control bytes escaped, a long one cut short.
std::string shown(std::string_view voice) {
  std::string out;
  for (const char c : voice.substr(0, kLongestVoiceName)) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
      out += code;
    } else {
      out += c;
    }
  }
  if (voice.size() > kLongestVoiceName) out += "...";
  return out;
}

// espeak-ng hands the sound over in pieces, with the request's samples as user data.
int take_samples(short* wav, int count, espeak_EVENT* events) {
  if (!wav || count <= 0 || !events) return 0;
  auto* samples = static_cast<std::vector<int16_t>*>(events->user_data);
  if (samples) samples->insert(samples->end(), wav, wav + count);
  return 0;
}

// The engine inside its own process: started once, with the voice it speaks in now.
class Engine {
 public:
  explicit Engine(const std::optional<std::filesystem::path>& data_dir) {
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
  }

  const std::string& problem() const { return problem_; }

  SpokenSound speak(const SpeechRequest& r) {
    if (!problem_.empty()) throw SpeechError(problem_);
    if (r.voice != voice_) {
      voice_.reset();
      if (const std::string why = voice_name_problem(r.voice); !why.empty() && !listed(r.voice)) throw SpeechError(why);
      // A voice by its name ("en-us", "fr"), else by its language ("en-gb"), as espeak-ng's own
      // program picks one.
      espeak_ng_STATUS status = espeak_ng_SetVoiceByName(r.voice.c_str());
      if (status == ENS_VOICE_NOT_FOUND) {
        espeak_VOICE wanted{};
        wanted.languages = r.voice.c_str();
        status = espeak_ng_SetVoiceByProperties(&wanted);
      }
      if (status == ENS_VOICE_NOT_FOUND) throw SpeechError("espeak-ng has no voice \"" + shown(r.voice) + "\"");
      if (status != ENS_OK)
        throw SpeechError("the voice \"" + shown(r.voice) + "\" cannot be used: " + status_text(status));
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
  // True for the exact name under which espeak-ng lists one of its voices.
  static bool listed(const std::string& name) {
    for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v)
      if ((*v)->name && name == (*v)->name) return true;
    return false;
  }

  std::string problem_;
  int rate_ = 22050;
  std::optional<std::string> voice_;  // none before the first and after a failed choice
};

// Whole messages over a socket to the engine's process and back. False when the other end has
// gone.
bool send_all(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t sent = ::send(fd, at, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    at += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool receive_all(int fd, void* data, std::size_t size) {
  char* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = ::recv(fd, at, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool send_text(int fd, const std::string& text) {
  const auto size = static_cast<uint32_t>(text.size());
  return send_all(fd, &size, sizeof size) && send_all(fd, text.data(), text.size());
}

bool receive_text(int fd, std::string& text, uint32_t most) {
  uint32_t size = 0;
  if (!receive_all(fd, &size, sizeof size) || size > most) return false;
  text.resize(size);
  return receive_all(fd, text.data(), size);
}

// What the engine's process answers a request with.
enum class Answer : int32_t { Sound, Failed, Unavailable };

// The engine's process answers requests until the game closes its end of the socket.
void serve(int fd, const std::optional<std::filesystem::path>& data_dir) {
  Engine engine(data_dir);
  for (;;) {
    SpeechRequest r;
    int32_t voice_settings[2] = {};
    if (!receive_all(fd, voice_settings, sizeof voice_settings) || !receive_text(fd, r.voice, 1 << 20) ||
        !receive_text(fd, r.text, 1 << 24))
      return;
    r.words_per_minute = voice_settings[0];
    r.pitch = voice_settings[1];
    try {
      const SpokenSound sound = engine.speak(r);
      const Answer answer = Answer::Sound;
      const int32_t rate = sound.rate;
      const auto count = static_cast<uint32_t>(sound.samples.size());
      if (!send_all(fd, &answer, sizeof answer) || !send_all(fd, &rate, sizeof rate) ||
          !send_all(fd, &count, sizeof count) || !send_all(fd, sound.samples.data(), count * sizeof(int16_t)))
        return;
    } catch (const SpeechError& e) {
      const Answer answer = engine.problem().empty() ? Answer::Failed : Answer::Unavailable;
      if (!send_all(fd, &answer, sizeof answer) || !send_text(fd, e.what())) return;
    }
  }
}

// Every voice's languages and name, a line each, for list_voices.
void tell_voices(int fd, const std::optional<std::filesystem::path>& data_dir) {
  const Engine engine(data_dir);
  std::string lines;
  if (engine.problem().empty()) {
    // Each voice's languages: a priority byte, then the name, each ended by a zero byte.
    for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v)
      for (const char* l = (*v)->languages; l && *l; l += std::strlen(l + 1) + 2)
        lines += std::string(l + 1) + '\t' + ((*v)->name ? (*v)->name : "") + '\n';
  }
  const auto answer = engine.problem().empty() ? Answer::Sound : Answer::Unavailable;
  send_all(fd, &answer, sizeof answer);
  send_text(fd, engine.problem().empty() ? lines : engine.problem());
}

// The engine's process is this same program started again, told by its environment what to do:
// a fresh process of one thread, so nothing that another thread of the game held at the moment
// of starting it (a lock in the allocator or the locale) can hold it up. It does its task before
// the program's own main and leaves with _exit: nothing of the program's is its own.
enum class EngineTask { serve, voices };
constexpr const char* kTaskVariable = "QL_SPEECH_ENGINE_TASK";
constexpr const char* kDataVariable = "QL_SPEECH_ENGINE_DATA";
constexpr int kEngineFd = 3;  // its end of the socket

const bool kStartedAsEngine = [] {
  const char* task = std::getenv(kTaskVariable);
  if (!task) return false;
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);  // a crash on damaged data leaves no core file behind
  std::signal(SIGINT, SIG_IGN);      // Ctrl-C is for the game, which ends this process itself
  // What a damaged engine prints would flood the terminal; the game tells its failure once.
  if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDERR_FILENO);
  std::optional<std::filesystem::path> data_dir;
  if (const char* data = std::getenv(kDataVariable); data && *data) data_dir = data;
  if (std::strcmp(task, "voices") == 0)
    tell_voices(kEngineFd, data_dir);
  else
    serve(kEngineFd, data_dir);
  _exit(0);
}();

// Starts the engine's process for `task`; `fd` gets the game's end of the socket to it. The
// process id, or -1 with errno set.
pid_t start_engine_process(EngineTask task, const std::optional<std::filesystem::path>& data_dir, int& fd) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  std::vector<std::string> settings;
  for (char** e = environ; e && *e; ++e)
    if (!std::string_view(*e).starts_with("QL_SPEECH_ENGINE_")) settings.emplace_back(*e);
  const auto setting = [&](const char* variable, const std::string& value) {
    std::string text(variable);
    text.append(1, '=').append(value);
    settings.push_back(std::move(text));
  };
  setting(kTaskVariable, task == EngineTask::voices ? "voices" : "serve");
  setting(kDataVariable, data_dir ? data_dir->string() : std::string());
  std::vector<char*> envp;
  for (std::string& e : settings) envp.push_back(e.data());
  envp.push_back(nullptr);
  char name[] = "quizladder-speech";
  char* argv[] = {name, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's end becomes its descriptor 3, open across the start; nothing else of the game's
  // stays open in it.
  if (ends[1] == kEngineFd) ::fcntl(kEngineFd, F_SETFD, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], kEngineFd);
  posix_spawn_file_actions_addclosefrom_np(&actions, kEngineFd + 1);
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (failed != 0) {
    ::close(ends[0]);
    errno = failed;
    return -1;
  }
  fd = ends[0];
  return pid;
}

// The game's side of the engine's process.
class EngineProcess {
 public:
  // Thrown when no sound can come from this engine any more.
  struct Gone : SpeechError {
    using SpeechError::SpeechError;
  };

  explicit EngineProcess(const std::optional<std::filesystem::path>& data_dir) {
    pid_ = start_engine_process(EngineTask::serve, data_dir, fd_);
    if (pid_ < 0) problem_ = std::string("the speech engine cannot start: ") + std::strerror(errno);
  }

  ~EngineProcess() {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);  // it keeps nothing; a hung engine must not hold the game's exit
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  SpokenSound speak(const SpeechRequest& r) {
    if (!problem_.empty()) throw Gone(problem_);
    const int32_t voice_settings[2] = {r.words_per_minute, r.pitch};
    Answer answer{};
    if (!send_all(fd_, voice_settings, sizeof voice_settings) || !send_text(fd_, r.voice) || !send_text(fd_, r.text) ||
        !receive_all(fd_, &answer, sizeof answer))
      throw gone();
    if (answer == Answer::Sound) {
      SpokenSound sound;
      int32_t rate = 0;
      uint32_t count = 0;
      if (!receive_all(fd_, &rate, sizeof rate) || !receive_all(fd_, &count, sizeof count) || count > kMostSamples ||
          rate <= 0)
        throw gone();
      sound.rate = rate;
      sound.samples.resize(count);
      if (!receive_all(fd_, sound.samples.data(), count * sizeof(int16_t))) throw gone();
      return sound;
    }
    std::string why;
    if (!receive_text(fd_, why, 1 << 16)) throw gone();
    if (answer == Answer::Unavailable) {
      problem_ = why;
      throw Gone(why);
    }
    throw SpeechError(why);
  }

 private:
  // The engine's process ended or broke its answer: why, from how it ended.
  Gone gone() {
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    std::string how = "gave a broken answer";
    if (ended == pid_) {
      pid_ = -1;
      if (WIFSIGNALED(status))
        how = std::string("failed (") + strsignal(WTERMSIG(status)) + ")";
      else if (WIFEXITED(status))
        how = "ended (status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    problem_ = "espeak-ng " + how + " while speaking; its data may be damaged";
    return Gone(problem_);
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string problem_;
};

}  // namespace

std::vector<VoiceEntry> list_voices(const std::optional<std::filesystem::path>& data_dir) {
  int fd = -1;
  const pid_t pid = start_engine_process(EngineTask::voices, data_dir, fd);
  if (pid < 0) throw SpeechError(std::string("the speech engine cannot start: ") + std::strerror(errno));
  Answer answer{};
  std::string text;
  const bool told = receive_all(fd, &answer, sizeof answer) && receive_text(fd, text, 1 << 24);
  ::close(fd);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!told) throw SpeechError("espeak-ng failed while listing its voices; its data may be damaged");
  if (answer != Answer::Sound) throw SpeechError(text);
  std::vector<VoiceEntry> out;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    const auto tab = line.find('\t');
    out.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
  }
  std::sort(out.begin(), out.end(), [](const VoiceEntry& a, const VoiceEntry& b) {
    return std::tie(a.language, a.name) < std::tie(b.language, b.name);
  });
  return out;
}

std::string voice_name_problem(std::string_view voice) {
  if (voice.empty()) return "the voice name is empty";
  const bool fits =
      voice.size() <= kLongestVoiceName && std::all_of(voice.begin(), voice.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '+';
      });
  if (fits) return {};
  return "\"" + shown(voice) + "\" is not a voice name (at most " + std::to_string(kLongestVoiceName) +
         " letters, digits, '-' and '+')";
}

bool SpeechRequest::operator<(const SpeechRequest& o) const {
  return std::tie(text, voice, words_per_minute, pitch) < std::tie(o.text, o.voice, o.words_per_minute, o.pitch);
}

void tidy_speech(SpokenSound& s) {
  constexpr int kThreshold = 300;                                  // about -40 dBFS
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
  EngineProcess engine(data_dir_);
  std::unique_lock guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    const SpeechRequest r = queue_.front();
    queue_.pop_front();
    busy_ = true;
    guard.unlock();
    Outcome made;
    std::optional<std::string> gone;
    try {
      made = Outcome{Outcome::State::Ready, std::make_shared<const SpokenSound>(engine.speak(r)), {}};
    } catch (const EngineProcess::Gone& e) {
      made = Outcome{Outcome::State::Failed, nullptr, e.what()};
      gone = e.what();
    } catch (const SpeechError& e) {
      made = Outcome{Outcome::State::Failed, nullptr, e.what()};
    }
    guard.lock();
    busy_ = false;
    if (gone && !unavailable_) unavailable_ = gone;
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

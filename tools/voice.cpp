#include "voice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "wav.h"

extern char** environ;

namespace qltools {
namespace {

// Starts a program found on PATH with the given arguments (no shell in between).
pid_t start_program(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
  return pid;
}

// Waits for a started program; returns its exit status (128 + signal if it was killed).
int finish_program(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error(std::string("waiting for espeak-ng: ") + std::strerror(errno));
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::vector<std::string> espeak_args(const SpeechJob& job) {
  return {"espeak-ng", "-v", job.settings.voice, "-s", std::to_string(job.settings.words_per_minute),
          "-p", std::to_string(job.settings.pitch), "-w", job.out.string(), "--", job.text};
}

// Keeps a little air around the words, drops the rest, and evens out the loudness.
void tidy(PcmSound& s) {
  constexpr int kThreshold = 300;          // about -40 dBFS
  const std::size_t lead = s.rate / 50;    // 20 ms kept before the first sound
  const std::size_t tail = s.rate / 8;     // 125 ms kept after the last
  const auto loud = [](std::int16_t v) { return std::abs(static_cast<int>(v)) > kThreshold; };
  const auto first = std::find_if(s.samples.begin(), s.samples.end(), loud);
  if (first == s.samples.end()) throw std::runtime_error("espeak-ng produced silence");
  const auto last = std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base();
  const auto from = static_cast<std::size_t>(first - s.samples.begin());
  const auto to = static_cast<std::size_t>(last - s.samples.begin());
  const std::size_t begin = from > lead ? from - lead : 0;
  const std::size_t end = std::min(s.samples.size(), to + tail);
  std::vector<std::int16_t> kept(s.samples.begin() + static_cast<std::ptrdiff_t>(begin),
                                 s.samples.begin() + static_cast<std::ptrdiff_t>(end));

  int peak = 1;
  for (std::int16_t v : kept) peak = std::max(peak, std::abs(static_cast<int>(v)));
  const double gain = 0.89 * 32767 / peak;  // about -1 dBFS
  const std::size_t fade = std::min(kept.size() / 2, static_cast<std::size_t>(s.rate / 100));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    double g = gain;
    if (i < fade) g *= static_cast<double>(i) / static_cast<double>(fade);
    if (kept.size() - i <= fade) g *= static_cast<double>(kept.size() - i - 1) / static_cast<double>(fade);
    kept[i] = static_cast<std::int16_t>(std::lround(kept[i] * g));
  }
  s.samples = std::move(kept);
}

}  // namespace

void speak_to_wavs(const std::vector<SpeechJob>& jobs, int at_once) {
  const std::size_t batch = static_cast<std::size_t>(std::max(1, at_once));
  for (std::size_t first = 0; first < jobs.size(); first += batch) {
    const std::size_t last = std::min(jobs.size(), first + batch);
    std::vector<pid_t> running;
    std::string failure;
    for (std::size_t i = first; i < last; ++i) {
      try {
        if (jobs[i].out.has_parent_path()) std::filesystem::create_directories(jobs[i].out.parent_path());
        running.push_back(start_program(espeak_args(jobs[i])));
      } catch (const std::exception& e) {
        failure = e.what();
        break;
      }
    }
    // Every started program is waited for, even when one of them could not be started.
    for (std::size_t k = 0; k < running.size(); ++k) {
      const int status = finish_program(running[k]);
      if (status != 0 && failure.empty())
        failure = "espeak-ng failed (status " + std::to_string(status) + ") on: " + jobs[first + k].text;
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    for (std::size_t i = first; i < last; ++i) {
      PcmSound sound = read_wav(jobs[i].out);
      if (sound.channels != 1) throw std::runtime_error("espeak-ng wrote a non-mono file for: " + jobs[i].text);
      tidy(sound);
      write_wav(jobs[i].out, sound);
    }
  }
}

void speak_to_wav(const std::string& text, const std::filesystem::path& out, const SpeechSettings& settings) {
  speak_to_wavs({SpeechJob{text, out, settings}}, 1);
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

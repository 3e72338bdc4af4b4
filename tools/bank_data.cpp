#include "bank_data.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "answer_pictures.h"
#include "bank/bank_file.h"
#include "shell/game_facts.h"
#include "voice.h"

namespace fs = std::filesystem;

namespace qltools {

namespace {

constexpr const char* kManifest = "questions.manifest";

// What makes a spoken file: the voice settings and the words. FNV-1a, written in hex.
std::string speech_key(const SpeechSettings& speech, const std::string& text) {
  uint64_t h = 0xcbf29ce484222325ULL;
  const std::string all =
      speech.voice + '|' + std::to_string(speech.words_per_minute) + '|' + std::to_string(speech.pitch) + '|' + text;
  for (const unsigned char c : all) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

std::map<std::string, std::string> read_manifest(const fs::path& file) {
  std::map<std::string, std::string> entries;
  std::ifstream in(file);
  std::string name, key;
  while (in >> name >> key) entries[name] = key;
  return entries;
}

void write_manifest(const fs::path& file, const std::map<std::string, std::string>& entries) {
  const fs::path temp = file.string() + ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& [name, key] : entries) out << name << ' ' << key << '\n';
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  fs::rename(temp, file);
}

}  // namespace

ql::SourceRules bank_source_rules(const fs::path& font_file) {
  ql::SourceRules rules;
  rules.has_picture = [](std::string_view name) { return has_answer_picture(name); };
  rules.font_file = font_file.empty() ? std::string(ql::kQuestionFont) : font_file.string();
  return rules;
}

std::map<std::string, std::string> picture_source_names() {
  std::map<std::string, std::string> names;
  for (const auto& name : answer_picture_names()) names[bank_picture_name(name)] = name;
  return names;
}

NarrationCount make_spoken_questions(const ql::QuestionSource& source, const fs::path& game_dir,
                                     const SpeechSettings& speech, const SpeechProgress& progress) {
  const fs::path dir = game_dir / "narration" / "WAV" / "SS";
  fs::create_directories(dir);
  const auto old_manifest = read_manifest(dir / kManifest);

  struct Job {
    std::string name;
    std::string text;
    std::string key;
  };
  std::vector<Job> jobs;
  std::map<std::string, std::string> manifest;
  NarrationCount count;
  for (const auto& [numero, q] : ql::bank_order(source)) {
    Job job{"N" + std::to_string(numero) + ".ogg", ql::spoken_words(q->text), ""};
    job.key = speech_key(speech, job.text);
    const auto it = old_manifest.find(job.name);
    if (it != old_manifest.end() && it->second == job.key && fs::exists(dir / job.name)) {
      manifest[job.name] = job.key;
      ++count.kept;
    } else {
      jobs.push_back(std::move(job));
    }
  }
  // Files of questions the bank no longer has.
  for (const auto& [name, key] : old_manifest) {
    if (manifest.count(name) == 0 &&
        std::none_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.name == name; })) {
      std::error_code ignored;
      if (fs::remove(dir / name, ignored)) ++count.removed;
    }
  }
  try {
    for (const Job& job : jobs) {
      const fs::path part = dir / (job.name + ".part");
      const Compressed strayed = speak_to_ogg(job.text, part, speech);
      fs::rename(part, dir / job.name);
      manifest[job.name] = job.key;
      ++count.made;
      count.worst_level_db = std::max(count.worst_level_db, strayed.level_db);
      count.worst_length_seconds = std::max(count.worst_length_seconds, strayed.seconds);
      if (progress) progress(count.made, static_cast<int>(jobs.size()));
    }
  } catch (...) {
    // What was made is remembered even when a later question failed.
    write_manifest(dir / kManifest, manifest);
    throw;
  }
  write_manifest(dir / kManifest, manifest);
  return count;
}

int remove_spoken_questions(const fs::path& game_dir) {
  const fs::path dir = game_dir / "narration" / "WAV" / "SS";
  int removed = 0;
  std::error_code ignored;
  for (const auto& [name, key] : read_manifest(dir / kManifest)) removed += fs::remove(dir / name, ignored) ? 1 : 0;
  fs::remove(dir / kManifest, ignored);
  return removed;
}

void make_bank_data(const fs::path& source_file, const fs::path& game_dir) {
  const fs::path bundled_font = game_dir / "fonts" / "LiberationSans-Bold.ttf";
  const auto source =
      ql::load_source(source_file, bank_source_rules(fs::exists(bundled_font) ? bundled_font : fs::path{}));
  fs::create_directories(game_dir);
  ql::build_bank(source, game_dir / ql::kBankFile, [](std::string_view name) { return bank_picture_name(name); });

  std::set<std::string> pictures;
  for (const auto& q : source.questions) {
    for (const auto& a : q.answers) {
      if (ql::is_picture_answer(a)) pictures.insert(a.substr(1));
    }
  }
  const fs::path figures = game_dir / "FIGURAS";
  fs::create_directories(figures);
  for (const auto& name : pictures) write_answer_pictures(name, figures);

  // A place for recordings of questions; the game speaks the others.
  fs::create_directories(game_dir / "narration" / "WAV" / "SS");
  if (const int removed = remove_spoken_questions(game_dir))
    std::printf("spoken question files of an earlier build removed: %d (the game speaks its questions)\n", removed);
}

}  // namespace qltools

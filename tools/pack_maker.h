// Question packs made from the player's own files: <data>/packs/NAME/ holds the pack's bank
// (VESKAR.OCX, with its own asked-marks) and the name of the voice the game speaks it in.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bank/packs.h"
#include "bank_data.h"
#include "platform/random.h"

namespace qltools {

struct PackRequest {
  std::filesystem::path file;            // the questions to import
  std::string name;                      // the pack's folder name
  std::filesystem::path data_dir;        // the player's data folder; the pack goes to data_dir/packs/name
  std::filesystem::path game_dir;        // the built-in questions, for a merge into "standard"
  bool merge = false;                    // add to the pack instead of making it anew
  std::string voice{ql::kDefaultVoice};  // the espeak-ng voice the game speaks the questions in
};

struct PackReport {
  std::filesystem::path folder;      // where the pack now is
  std::array<int, 4> per_class{};    // questions of each class in the pack
  int added = 0;                     // questions of the file taken in
  std::vector<std::string> refused;  // one line per question of the file left out
  int recordings_set_aside = 0;      // a merged pack's recordings, kept in narration-before-merge/
};

// Nothing was written; the questions refused so far come with the reason.
class PackError : public std::runtime_error {
 public:
  PackError(const std::string& why, std::vector<std::string> refused)
      : std::runtime_error(why), refused_(std::move(refused)) {}
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  std::vector<std::string> refused_;
};

// Told as the pack is made (done of total steps); it throws to stop the making (Ctrl+C).
using PackProgress = SpeechProgress;

// Reads the file, checks every question, writes the bank and the voice's name under a temporary
// folder beside the pack, and only then puts it in the pack's place, so a failure or an
// interruption leaves the pack as it was. Throws PackError when the file's questions cannot make
// a pack (a bad name, no such file or pack, a class with no question, a voice espeak-ng does not
// have), and whatever the progress threw when it stopped before the end.
PackReport make_pack(const PackRequest& request, ql::Random& rng, const PackProgress& progress = {});

// An Open Trivia DB file of `count` made-up questions (easy, medium and hard in turn), all
// different, for measuring and testing imports.
std::string made_up_trivia(int count);

}  // namespace qltools

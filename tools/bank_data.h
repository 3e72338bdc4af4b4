// The question bank's part of the game folder: VESKAR.OCX from the question source and the
// pictures of the picture answers under FIGURAS/. The game speaks its questions itself; files of
// them under narration/WAV/SS/ (which the game would play instead) are made only when asked for.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "bank/source.h"
#include "voice.h"

namespace qltools {

// What a question source is checked against: the picture catalogue and the bold font the
// question screen draws with (font_file; empty for the system's Liberation Sans Bold).
ql::SourceRules bank_source_rules(const std::filesystem::path& font_file = {});

// Stored picture name -> catalogue name, for every picture of the catalogue.
std::map<std::string, std::string> picture_source_names();

struct NarrationCount {
  int made = 0;
  int kept = 0;     // already up to date
  int removed = 0;  // files of questions no longer in the bank
  // The largest differences between a made file and the WAV it was compressed from.
  double worst_level_db = 0;
  double worst_length_seconds = 0;
};

// Told after each spoken question: how many are done of how many to speak.
using SpeechProgress = std::function<void(int done, int total)>;

// Speaks every question of the source, as the game would, into
// <game>/narration/WAV/SS/N<NUMERO>.ogg: files to keep, or to replace some of with recordings. A
// manifest beside the files remembers what each says, so an unchanged question is not spoken
// again.
NarrationCount make_spoken_questions(const ql::QuestionSource& source, const std::filesystem::path& game_dir,
                                     const SpeechSettings& speech = {}, const SpeechProgress& progress = {});

// Removes the files make_spoken_questions made (those its manifest lists) and the manifest;
// recordings put there by hand stay. Returns how many were removed.
int remove_spoken_questions(const std::filesystem::path& game_dir);

// Validates the source (throwing ql::SourceError with every problem), builds <game>/VESKAR.OCX
// and writes the pictures of every picture answer into <game>/FIGURAS/. Spoken question files an
// earlier build made are removed: the game speaks its questions itself.
void make_bank_data(const std::filesystem::path& source, const std::filesystem::path& game_dir);

}  // namespace qltools

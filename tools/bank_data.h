// The question bank's part of the game folder: VESKAR.OCX from the question source, the
// pictures of the picture answers under FIGURAS/, and the spoken questions under
// narration/WAV/SS/.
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

// What the spoken question says: the question, then "One", answer 1, "Two", answer 2, ... for a
// text question; only the question for a picture question.
std::string spoken_text(const ql::SourceQuestion& q);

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

// Speaks every question of the source into <game>/narration/WAV/SS/N<NUMERO>.ogg with espeak-ng,
// `workers` at a time. A manifest beside the files remembers what each says, so an unchanged
// question is not spoken again.
NarrationCount make_spoken_questions(const ql::QuestionSource& source, const std::filesystem::path& game_dir,
                                     int workers = 2, const SpeechSettings& speech = {},
                                     const SpeechProgress& progress = {});

// Validates the source (throwing ql::SourceError with every problem), builds <game>/VESKAR.OCX,
// writes the pictures of every picture answer into <game>/FIGURAS/ and makes the spoken questions.
void make_bank_data(const std::filesystem::path& source, const std::filesystem::path& game_dir);

}  // namespace qltools

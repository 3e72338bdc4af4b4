// What the question screen opens with, and readying it while the prize screen waits. Once the
// question is drawn, its suspense music is drawn too, its voice is asked of the speech engine
// (unless a recording of it is there), and the sounds, pictures and labels the question screen
// opens with are handed to the backend to prepare: the question screen then shows and sounds at
// once instead of speaking or decoding in the frame it appears.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/context.h"
#include "shell/module1.h"

namespace ql {

// What was drawn ahead for the coming question; the question screen takes it when it comes.
struct QuestionAhead {
  std::string question_number;  // the question it was drawn for; empty: nothing drawn ahead
  int16_t suspense_track = 0;   // 1..6
};

// The media the question screen opens with, by asset name, listed once for the screen and for
// its preparation.
struct OpeningMedia {
  std::string voice;                         // where a recording of the spoken question would be
  SpeechRequest words;                       // what the speech engine says when there is none (a
                                             // recording is played as it is, without the answers)
  std::optional<std::string> music;          // the suspense music, with the sounds on
  std::string cover;                         // the cover behind the answers
  std::string ladder;                        // the prize ladder at the level
  std::vector<std::string> answer_pictures;  // a picture question's four answers, else none
};
// With the answers read aloud (Settings::read_answers), the engine's words go on with a text
// question's four answers: "A: Coffee. B: Tea. ..."; a picture question's are not read.
OpeningMedia opening_media(const Module1& m, int16_t suspense_track);
std::string answer_picture_name(const Module1& m, int k);
std::string answer_letter(int k);  // "A" to "D" for answer 1 to 4  // answer k of a picture question

// The question's text on the labels that show it: the question, a text question's answers (a
// picture question's stay hidden) and the player's name. `label` finds a control by name and index.
using LabelFinder = std::function<Control&(std::string_view name, int index)>;
void fill_question_labels(const Module1& m, const LabelFinder& label);

// Draws the coming question's suspense music and asks the backend to prepare what the question
// screen will need: its sounds, its pictures and its labels' text. Call it once the question is
// drawn (Module1's current question). Sounds are prepared only when the question screen will play
// them: none while the game is muted, no music with the sounds off.
void prepare_question_screen(Context& ctx, QuestionAhead& ahead);

// The suspense track of the question on show: the one drawn ahead for it, else one drawn now.
// Either way nothing stays drawn ahead.
int16_t take_suspense_track(const Module1& m, Random& rng, QuestionAhead& ahead);

}  // namespace ql

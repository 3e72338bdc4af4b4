// Module1: the record every screen shares. One instance, owned by the application and handed
// to the screens by reference. Integers are 16-bit, amounts are doubles holding whole numbers,
// flags are -1 (true) and 0 (false); "S"/"N" texts mean yes/no.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store.h"
#include "platform/words.h"
#include "shell/climb.h"
#include "shell/game_facts.h"
#include "shell/party.h"
#include "shell/settings.h"

namespace ql {

// A stamp of the time of day (the mmss text the game keeps) together with the moment on the
// monotonic clock it was taken, which is what elapsed seconds are measured on.
struct Stamp {
  std::string text;     // "mmss"
  int64_t mono_ms = 0;  // monotonic time of the stamp
  int sub_ms = 0;       // milliseconds already gone in the stamp's clock second
};

struct Module1 {
  // --- storage and paths
  std::string app_path;                   // the game folder
  std::string narration_root;             // root of the spoken questions (app_path/narration)
  std::unique_ptr<Store> question_db;     // VESKAR.OCX of the open question pack
  std::string pack_name{kStandardPack};   // the open question pack
  std::string pack_voice{kDefaultVoice};  // the espeak-ng voice its questions are spoken in
  std::filesystem::path packs_dir;        // the player's question packs, one folder each
  std::filesystem::path standard_bank;    // the game's own questions' VESKAR.OCX
  std::unique_ptr<Store> param_db;        // PARAM.OCX
  std::unique_ptr<Cursor> rs_questoes;
  std::unique_ptr<Cursor> rs_param_perguntas;
  std::unique_ptr<Cursor> rs_placar;

  // --- the words the game shows and says, in its language (platform/words.h)
  const Language* language = &kEnglish;

  // --- settings and pointer
  Settings settings;         // sound, button effect, mute, pace, chosen pack (settings.h)
  std::string click_wav;     // "clique2.wav" or "semsom.wav", under \sons; follows the sound
  int16_t start_count = 0;   // activations of FUNDOBLK; saturates
  bool hand_cursor = false;  // the hand pointer has been loaded

  // --- the pending step
  std::string step_name;
  int16_t step_delay = 0;  // seconds; 0 = nothing pending; 1000 = at once after a short pause
  std::string step_stamp;  // mmss when the step was scheduled
  std::string now_stamp;   // mmss of the latest tick
  int16_t step_elapsed = 0;
  Stamp step_stamp_at;       // the full stamp behind step_stamp
  std::string sound_result;  // "1" or "0" from the latest sound call

  // --- the current game
  Climb climb;  // level, how the last question ended, the prizes, the helps used (climb.h)
  bool answer_chosen = false;
  int16_t game_toggle = 0;  // 1, 2, 1, 2... one step per new game
  int16_t seconds_left = 0;
  int16_t blink_count = 0;               // 0..8
  int16_t suspense_track = 0;            // 1..6
  std::vector<int64_t> drawn_this_game;  // NUMEROs drawn in this game (asked or skipped), in order

  // --- the current question
  std::string question_number;  // "N" & NUMERO
  std::string question_text;
  std::array<std::string, 5> answer_text;  // [1]..[4]; picture names start with "BT"
  std::string correct_answer;              // "1".."4"
  std::string chosen_answer;               // "1".."4"
  std::array<int16_t, 4> type_first{};     // classes A..D
  std::array<int16_t, 4> type_last{};

  // --- the player and the scoreboard
  std::string player_name;
  std::string typed_name;
  int16_t letters_typed = 0;
  int16_t caret_phase = 0;
  std::array<std::string, 11> board_name;  // [1]..[10], 1 the best
  std::array<double, 11> board_points{};

  // --- a party of players in turns (party.h); none on in a game for one
  Party party;

  // --- scratch
  int16_t scratch_counter = 0;

  // --- a store the game could not write to mid-game
  std::string store_notice;         // shown over the screens until the menu is back; empty: none
  bool store_notice_given = false;  // the player is told once a run
};

// The sound setting: "N" (not silent) plays the voices, the music and the sounds that only
// accompany; any other value keeps them quiet.
inline bool sounds_on(const Module1& m) { return m.settings.silent == "N"; }

// A wait of the game at the player's pace: the show's, or half of it (whole seconds, rounded up)
// at the quick pace.
inline int16_t halved_wait(int16_t seconds) { return static_cast<int16_t>((seconds + 1) / 2); }
inline int16_t paced(const Module1& m, int16_t seconds) {
  return m.settings.quick_pace ? halved_wait(seconds) : seconds;
}

// The prize announcement and the winnings screen go at the quick pace in a party whatever the
// pace, so the others do not wait long between turns.
inline bool quick_announcements(const Module1& m) { return m.settings.quick_pace || m.party.on(); }
inline int16_t announcement_paced(const Module1& m, int16_t seconds) {
  return quick_announcements(m) ? halved_wait(seconds) : seconds;
}

}  // namespace ql

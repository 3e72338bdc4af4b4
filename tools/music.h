// The round's music and effects, as recipes for the synthesiser. All are 22,050 Hz mono and come
// out the same on every run.
#pragma once

#include "wav.h"

namespace qltools::music {

constexpr int kRate = 22050;
constexpr int kSuspenseTracks = 6;
constexpr double kSuspenseSeconds = 30.0;

PcmSound prize_jingle();     // bright fanfare announcing the amount at stake, ~2.5 s
PcmSound suspense(int n);    // n = 1..6: quiet tense beds, exactly 30 s, seamless when looped
PcmSound winners_theme();    // triumphant theme, ~8.5 s
PcmSound wrong_answer();     // falling low sting, ~1.5 s
PcmSound click();            // short button click
PcmSound closing_fanfare();  // drum roll, fanfare and theme for the closing video, 10 s
PcmSound silence(double seconds);
PcmSound menu_theme();     // the main menu's theme, ~9 s
PcmSound opening_music();  // the opening video's title music, 15 s
PcmSound turn_call();      // a party's turn banner: a short call a fifth lower than the stake's, ~1.8 s
PcmSound party_fanfare();  // the party table: the winners' march at a quicker beat, ~6.5 s
PcmSound key_tick();       // a letter typed on the name entry

}  // namespace qltools::music

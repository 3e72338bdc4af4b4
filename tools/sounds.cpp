#include "sounds.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "help_effects.h"
#include "music.h"
#include "ogg_sound.h"
#include "platform/words.h"
#include "voice.h"
#include "wav.h"

namespace qltools {
namespace {

struct Line {
  const char* file;  // under audios/, as the game asks for it; stored as the .ogg of that name
  ql::Word text;     // its row in the word table
  int pitch;         // a touch higher for the excited lines
};

constexpr int kCalm = 50;
constexpr int kExcited = 58;

constexpr std::array kLines{
    Line{"rodada1.wav", ql::Word::line_round_one, kCalm},
    Line{"rodada2.wav", ql::Word::line_round_two, kCalm},
    Line{"rodada3.wav", ql::Word::line_round_three, kCalm},
    Line{"1000.wav", ql::Word::line_for_1000, kCalm},
    Line{"2000.wav", ql::Word::line_for_2000, kCalm},
    Line{"3000.wav", ql::Word::line_for_3000, kCalm},
    Line{"4000.wav", ql::Word::line_for_4000, kCalm},
    Line{"5000.wav", ql::Word::line_for_5000, kCalm},
    Line{"10000.wav", ql::Word::line_for_10000, kCalm},
    Line{"20000.wav", ql::Word::line_for_20000, kCalm},
    Line{"30000.wav", ql::Word::line_for_30000, kCalm},
    Line{"40000.wav", ql::Word::line_for_40000, kCalm},
    Line{"50000.wav", ql::Word::line_for_50000, kCalm},
    Line{"100000.wav", ql::Word::line_for_100000, kCalm},
    Line{"200000.wav", ql::Word::line_for_200000, kCalm},
    Line{"300000.wav", ql::Word::line_for_300000, kCalm},
    Line{"400000.wav", ql::Word::line_for_400000, kCalm},
    Line{"500000.wav", ql::Word::line_for_500000, kCalm},
    Line{"1000000.wav", ql::Word::line_last_question, kExcited},
    Line{"correta.wav", ql::Word::line_correct, kExcited},
    Line{"errada.wav", ql::Word::line_wrong, kCalm},
    Line{"CERTEZA2.wav", ql::Word::line_are_you_sure, kCalm},
    Line{"ouro.wav", ql::Word::line_stop_and_take, kCalm},
    Line{"MEIOMILHO.wav", ql::Word::line_stop_at_half_million, kExcited},
    Line{"FALTAPEITO.wav", ql::Word::line_half_million_is_yours, kCalm},
    Line{"tempo.wav", ql::Word::line_time_is_up, kExcited},
    Line{"quale.wav", ql::Word::line_which_is_it, kCalm},
    Line{"carta.wav", ql::Word::line_draw_a_card, kExcited},
    Line{"TIRATRES.WAV", ql::Word::line_pick_a_card, kExcited},
    Line{"colegas.wav", ql::Word::line_ask_the_guests, kCalm},
    Line{"entendeu.wav", ql::Word::line_understood, kCalm},
    Line{"nome.wav", ql::Word::line_welcome, kCalm},
    Line{"BOASORTE.WAV", ql::Word::line_good_luck, kExcited},
    Line{"tchau.wav", ql::Word::line_goodbye, kCalm},
};

constexpr double kSilenceSeconds = 0.2;

// The Ogg Opus file the game finds under a .wav name it asks for.
std::filesystem::path stored_as_ogg(const char* wav_name) {
  return std::filesystem::path(wav_name).replace_extension(".ogg");
}

}  // namespace

std::vector<RoundSoundFile> round_sound_files() {
  std::vector<RoundSoundFile> files;
  for (const Line& l : kLines) files.push_back({std::filesystem::path("audios") / stored_as_ogg(l.file), false});
  for (int n = 1; n <= music::kSuspenseTracks; ++n)
    files.push_back({"audios/susp" + std::to_string(n) + ".ogg", false});
  files.push_back({"audios/TEMA_2.ogg", false});
  files.push_back({"sons/VALOR.wav", false});
  files.push_back({"sons/VEZ.wav", false});
  files.push_back({"sons/FESTA.wav", false});
  files.push_back({"sons/60.wav", false});
  files.push_back({"sons/OHOU.wav", false});
  files.push_back({"sons/70.wav", false});
  files.push_back({"sons/clique2.wav", false});
  files.push_back({"audios/tema.ogg", false});
  files.push_back({"sons/letra.wav", false});
  files.push_back({"sons/semsom.wav", true});
  files.push_back({"audios/SEMSOM.WAV", true});
  return files;
}

void make_round_sounds(const std::filesystem::path& game_dir) {
  const auto audios = game_dir / "audios";
  const auto sons = game_dir / "sons";
  // The voices are stored as Ogg Opus too. A WAV of the same name, which an earlier build wrote,
  // goes: it would be found before the .ogg.
  for (const Line& l : kLines) {
    SpeechSettings settings;
    settings.voice = std::string(ql::kEnglish.voice);
    settings.pitch = l.pitch;
    speak_to_ogg(std::string(ql::kEnglish(l.text)), audios / stored_as_ogg(l.file), settings);
    std::filesystem::remove(audios / l.file);
  }
  // The music is long: kept as Ogg Opus, which the game finds under the .wav names it asks for.
  for (int n = 1; n <= music::kSuspenseTracks; ++n)
    write_opus(audios / ("susp" + std::to_string(n) + ".ogg"), music::suspense(n), kMusicBitsPerSecond);
  write_opus(audios / "TEMA_2.ogg", music::winners_theme(), kMusicBitsPerSecond);
  write_wav(sons / "VALOR.wav", music::prize_jingle());
  write_wav(sons / "VEZ.wav", music::turn_call());        // a party's turn
  write_wav(sons / "FESTA.wav", music::party_fanfare());  // a party's table
  write_wav(sons / "60.wav", music::wrong_answer());      // the game asks for SONS/60.wav; lookups ignore case
  write_wav(sons / "OHOU.wav", music::skip_swoosh());     // a skip
  write_wav(sons / "70.wav", music::audience_vote());     // the audience's placards
  write_wav(sons / "clique2.wav", music::click());
  write_opus(audios / "tema.ogg", music::menu_theme(), kMusicBitsPerSecond);
  write_wav(sons / "letra.wav", music::key_tick());
  const PcmSound quiet = music::silence(kSilenceSeconds);
  write_wav(sons / "semsom.wav", quiet);
  write_wav(audios / "SEMSOM.WAV", quiet);
}

}  // namespace qltools

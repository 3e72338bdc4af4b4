#include "sounds.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "help_effects.h"
#include "music.h"
#include "ogg_sound.h"
#include "voice.h"
#include "wav.h"

namespace qltools {
namespace {

struct Line {
  const char* file;  // under audios/, as the game asks for it; stored as the .ogg of that name
  const char* text;
  int pitch;         // a touch higher for the excited lines
};

constexpr int kCalm = 50;
constexpr int kExcited = 58;

constexpr std::array kLines{
    Line{"rodada1.wav", "Round one. Question for one thousand.", kCalm},
    Line{"rodada2.wav", "Round two. Question for ten thousand.", kCalm},
    Line{"rodada3.wav", "Round three. Question for one hundred thousand.", kCalm},
    Line{"1000.wav", "Question for one thousand.", kCalm},
    Line{"2000.wav", "Question for two thousand.", kCalm},
    Line{"3000.wav", "Question for three thousand.", kCalm},
    Line{"4000.wav", "Question for four thousand.", kCalm},
    Line{"5000.wav", "Question for five thousand.", kCalm},
    Line{"10000.wav", "Question for ten thousand.", kCalm},
    Line{"20000.wav", "Question for twenty thousand.", kCalm},
    Line{"30000.wav", "Question for thirty thousand.", kCalm},
    Line{"40000.wav", "Question for forty thousand.", kCalm},
    Line{"50000.wav", "Question for fifty thousand.", kCalm},
    Line{"100000.wav", "Question for one hundred thousand.", kCalm},
    Line{"200000.wav", "Question for two hundred thousand.", kCalm},
    Line{"300000.wav", "Question for three hundred thousand.", kCalm},
    Line{"400000.wav", "Question for four hundred thousand.", kCalm},
    Line{"500000.wav", "Question for five hundred thousand.", kCalm},
    Line{"1000000.wav", "The last question. For one million!", kExcited},
    Line{"correta.wav", "Correct!", kExcited},
    Line{"errada.wav", "Oh no, that is wrong.", kCalm},
    Line{"CERTEZA2.wav", "Are you sure?", kCalm},
    Line{"ouro.wav", "Do you want to stop and take the money?", kCalm},
    Line{"MEIOMILHO.wav", "You stop with half a million. Well played!", kExcited},
    Line{"FALTAPEITO.wav", "Half a million is yours. Wise choice, the million will have to wait.", kCalm},
    Line{"tempo.wav", "Time is up!", kExcited},
    Line{"quale.wav", "Which is it, then?", kCalm},
    Line{"carta.wav", "Let's draw a card.", kExcited},
    Line{"TIRATRES.WAV", "Pick a card, any card.", kExcited},
    Line{"colegas.wav", "Let's ask our guests.", kCalm},
    Line{"entendeu.wav", "Did you understand the question?", kCalm},
    Line{"nome.wav", "Welcome! Please type your name.", kCalm},
    Line{"BOASORTE.WAV", "Good luck!", kExcited},
    Line{"tchau.wav", "Thank you for playing. Goodbye!", kCalm},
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
    settings.pitch = l.pitch;
    speak_to_ogg(l.text, audios / stored_as_ogg(l.file), settings);
    std::filesystem::remove(audios / l.file);
  }
  // The music is long: kept as Ogg Opus, which the game finds under the .wav names it asks for.
  for (int n = 1; n <= music::kSuspenseTracks; ++n)
    write_opus(audios / ("susp" + std::to_string(n) + ".ogg"), music::suspense(n), kMusicBitsPerSecond);
  write_opus(audios / "TEMA_2.ogg", music::winners_theme(), kMusicBitsPerSecond);
  write_wav(sons / "VALOR.wav", music::prize_jingle());
  write_wav(sons / "VEZ.wav", music::turn_call());       // a party's turn
  write_wav(sons / "FESTA.wav", music::party_fanfare());  // a party's table
  write_wav(sons / "60.wav", music::wrong_answer());  // the game asks for SONS/60.wav; lookups ignore case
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

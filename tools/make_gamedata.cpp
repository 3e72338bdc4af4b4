// make_gamedata: builds the game folder from the editable sources: the question bank, the
// pictures, the voices and music, the closing video, the fonts and the settings store.
//   make_gamedata --source data/questions.txt --game build/game
// The game speaks its questions itself. For files of them (to keep, or to replace some with
// recordings of your own), which the game then plays instead:
//   make_gamedata --source data/questions.txt --game build/game --spoken-questions [--voice V]
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "art.h"
#include "bank/param_store.h"
#include "bank_data.h"
#include "drawing.h"
#include "shell/game_facts.h"
#include "shell/startup.h"
#include "sounds.h"
#include "video.h"

namespace fs = std::filesystem;

namespace {

// The bundled fonts: Liberation Sans stands for Arial and MS Sans Serif, Comic Neue for Comic Sans MS.
void copy_fonts(const fs::path& game) {
  const struct {
    const char* from;
    const char* name;
  } fonts[] = {
      {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "LiberationSans-Regular.ttf"},
      {"/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", "LiberationSans-Bold.ttf"},
      {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf", "ComicNeue-Regular.otf"},
      {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "ComicNeue-Bold.otf"},
  };
  fs::create_directories(game / "fonts");
  for (const auto& f : fonts) fs::copy_file(f.from, game / "fonts" / f.name, fs::copy_options::overwrite_existing);
}

template <class Fn>
void step(const char* what, Fn&& fn) {
  std::printf("make_gamedata: %s\n", what);
  std::fflush(stdout);
  fn();
}

}  // namespace

int main(int argc, char** argv) {
  fs::path source, game;
  bool spoken_questions = false;
  qltools::SpeechSettings speech;
  for (int i = 1; i < argc; ++i) {
    const bool valued = i + 1 < argc;
    if (std::strcmp(argv[i], "--spoken-questions") == 0)
      spoken_questions = true;
    else if (valued && std::strcmp(argv[i], "--source") == 0)
      source = argv[++i];
    else if (valued && std::strcmp(argv[i], "--game") == 0)
      game = argv[++i];
    else if (valued && std::strcmp(argv[i], "--voice") == 0)
      speech.voice = argv[++i];
    else
      source.clear(), i = argc;  // anything else: the usage
  }
  if (source.empty() || game.empty()) {
    std::fprintf(stderr,
                 "usage: make_gamedata --source QUESTIONS.txt --game GAME_FOLDER [--spoken-questions [--voice V]]\n");
    return 2;
  }
  if (spoken_questions) {
    try {
      const auto questions = ql::load_source(source, qltools::bank_source_rules());
      const auto made = qltools::make_spoken_questions(questions, game, speech, [](int done, int total) {
        std::printf("\rspoken questions: %d/%d", done, total);
        std::fflush(stdout);
      });
      std::printf("\nspoken questions in %s: %d made, %d kept, %d removed; compressed within %.2f dB and %.0f ms\n",
                  (game / "narration" / "WAV" / "SS").c_str(), made.made, made.kept, made.removed, made.worst_level_db,
                  made.worst_length_seconds * 1000);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "make_gamedata: %s\n", e.what());
      return 1;
    }
  }
  try {
    fs::create_directories(game);
    step("fonts", [&] { copy_fonts(game); });
    step("question bank and answer pictures", [&] { qltools::make_bank_data(source, game); });
    step("pictures", [&] { qltools::make_round_art(game); });
    step("voices, music and effects", [&] { qltools::make_round_sounds(game); });
    step("closing video", [&] { qltools::make_closing_video(game); });
    step("opening video", [&] { qltools::make_opening_video(game); });
    // The settings store holds the scoreboard: made once, never overwritten.
    step("settings", [&] {
      if (!fs::exists(game / ql::kParamFile)) ql::create_param_store(game / ql::kParamFile, ql::param_layout());
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_gamedata: %s\n", e.what());
    qltools::release_drawing_caches();
    return 1;
  }
  qltools::release_drawing_caches();
  return 0;
}

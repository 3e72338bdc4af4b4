// make_gamedata: builds the game folder from the editable sources: the question bank, the
// pictures, the voices and music, the closing video, the fonts and the settings store.
//   make_gamedata --source data/questions.txt --game build/game
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "art.h"
#include "bank_data.h"
#include "drawing.h"
#include "bank/param_store.h"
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
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--source") == 0) source = argv[i + 1];
    else if (std::strcmp(argv[i], "--game") == 0) game = argv[i + 1];
  }
  if (source.empty() || game.empty()) {
    std::fprintf(stderr, "usage: make_gamedata --source QUESTIONS.txt --game GAME_FOLDER\n");
    return 2;
  }
  try {
    fs::create_directories(game);
    step("fonts", [&] { copy_fonts(game); });
    step("question bank, answer pictures and spoken questions", [&] { qltools::make_bank_data(source, game); });
    step("pictures", [&] { qltools::make_round_art(game); });
    step("voices, music and effects", [&] { qltools::make_round_sounds(game); });
    step("closing video", [&] { qltools::make_closing_video(game); });
    step("opening video", [&] { qltools::make_opening_video(game); });
    // The settings store holds the scoreboard: made once, never overwritten.
    step("settings", [&] {
      if (!fs::exists(game / "PARAM.OCX")) ql::create_param_store(game / "PARAM.OCX", ql::param_layout());
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_gamedata: %s\n", e.what());
    qltools::release_drawing_caches();
    return 1;
  }
  qltools::release_drawing_caches();
  return 0;
}

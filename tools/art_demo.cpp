// Draws the round's pictures into <folder>/img, for looking at them outside the game.
#include "art.h"
#include "drawing.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: art_demo <folder>\n";
    return 2;
  }
  try {
    qltools::make_round_art(argv[1]);
    qltools::release_drawing_caches();
  } catch (const std::exception& e) {
    std::cerr << "art_demo: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

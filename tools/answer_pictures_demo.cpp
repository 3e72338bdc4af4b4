// Writes every answer picture of the catalogue, in its four states, into the folder given.
#include "answer_pictures.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  try {
    const auto names = qltools::answer_picture_names();
    for (const auto& name : names) qltools::write_answer_pictures(name, argv[1]);
    std::printf("%zu pictures written to %s\n", names.size(), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "answer_pictures_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}

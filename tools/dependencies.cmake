# The libraries the build needs, found in one place: the game's build and the standalone fuzz
# project both include this file, so a library a layer starts to link is found for both.
#
# QL_LAYERS_ONLY: only what the layer libraries (src/) link; the fuzz project builds those alone.
# Otherwise also what the tools, tests and benchmarks link.

find_package(PkgConfig REQUIRED)
# The layers
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer SDL2_ttf)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(ESPEAK REQUIRED IMPORTED_TARGET espeak-ng)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

if(NOT QL_LAYERS_ONLY)
  # The game data's makers, the tests and the benchmarks
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
endif()

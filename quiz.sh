#!/usr/bin/env bash
# Quiz Ladder: set up, build, play, test or measure.
#   ./quiz.sh play [game options]   install what is missing, build, make the game data, start the game
#   ./quiz.sh test                  the same set-up, then a plain and a sanitized build, each with ctest;
#                                   the sanitized build takes the plain build's game data
#   ./quiz.sh package               the same set-up and build, then the Debian package in build/
#   ./quiz.sh bench                 a Release build, then the game's figures in one table
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

build() { # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  ${low_priority:+nice -n 10} cmake --build "$dir" -j "$jobs" ${targets:+--target $targets}
}

cmd=${1:-play}
shift || true
case "$cmd" in
  play)
    tools/setup.sh
    build build
    exec build/game/quizladder "$@"
    ;;
  test)
    tools/setup.sh
    build build -DQL_WERROR=ON
    # The end-to-end tests mostly wait on the game's clock and their virtual screens, so ctest runs
    # twice as many tests as there are cores; each has its own X server and folder. For the same
    # reason the sanitized build compiles while the plain build's tests run, at a lower priority;
    # what the compiler says is kept in build-asan/build.log and shown if it fails.
    (cd build && ctest --output-on-failure -j $((jobs * 2))) &
    plain_tests=$!
    mkdir -p build-asan
    failed=() sanitized_built=1
    low_priority=1 build build-asan -DQL_WERROR=ON -DQL_SANITIZE=ON -DQL_GAME_DATA_FROM="$PWD/build/game" \
      >build-asan/build.log 2>&1 || { sanitized_built=; failed+=("the sanitized build (build-asan/build.log)"); }
    wait "$plain_tests" || failed+=("the plain build's tests")
    if [[ -n $sanitized_built ]]; then
      # System libraries that SDL and fontconfig load keep some memory for good; see tests/lsan.supp.
      export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
      (cd build-asan && ctest --output-on-failure -j $((jobs * 2))) || failed+=("the sanitized build's tests")
    else
      tail -n 60 build-asan/build.log >&2
    fi
    if ((${#failed[@]})); then
      printf 'FAILED: %s\n' "${failed[@]}" >&2
      exit 1
    fi
    ;;
  package)
    tools/setup.sh
    build build
    (cd build && cpack -G DEB)
    ;;
  bench)
    tools/setup.sh
    targets="app_bench gamedata" build build-release -DCMAKE_BUILD_TYPE=Release
    SDL_AUDIODRIVER=dummy tests/with_display.sh build-release/bench/app_bench build-release/game
    ;;
  *)
    echo "usage: $0 play [game options] | test | package | bench" >&2
    exit 2
    ;;
esac

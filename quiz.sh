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

run_tests() { # run_tests DIR NAME [ctest options...]: ctest in DIR, its report in DIR/NAME.log
  local dir=$1 log=$1/$2.log; shift 2
  echo "[${SECONDS} s] ctest $* in $dir: its report goes to $log"
  if (cd "$dir" && ctest --output-on-failure -j $((jobs * 2)) "$@") >"$log" 2>&1; then
    echo "[${SECONDS} s] ctest $* in $dir: $(grep -m1 'tests passed' "$log")"
  else
    cat "$log"
    return 1
  fi
}

kill_tree() { # kill_tree PID: the process and every process below it
  local child
  for child in $(pgrep -P "$1" || true); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}

cmd=${1:-play}
shift || true
case "$cmd" in
  play)
    tools/setup.sh
    # Only what playing needs: the tests, benchmarks and tools are built by the test command.
    echo "Building the game, its data and the bank tool (a few minutes the first time; ninja counts the steps)..."
    targets="quizladder gamedata quizladder-bank" build build
    echo "Starting the game."
    exec build/game/quizladder "$@"
    ;;
  test)
    tools/setup.sh
    # The code keeps the layout .clang-format gives it: a file that strays fails at once.
    echo "[${SECONDS} s] the format check"
    sources=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools bench fuzz -name '*.cpp' -o -name '*.h')
    clang-format-14 --dry-run --Werror $sources
    build build -DQL_WERROR=ON
    # The standalone fuzz project is configured (not built: that is for long fuzzing runs), so a
    # library the layers start to link that it would not find fails here.
    echo "[${SECONDS} s] the fuzz project: configured only"
    mkdir -p build-fuzz-configured
    cmake -S fuzz -B build-fuzz-configured -G Ninja >build-fuzz-configured/configure.log 2>&1 || {
      cat build-fuzz-configured/configure.log
      exit 1
    }
    # The end-to-end tests mostly wait on the game's clock and their virtual screens, so each ctest
    # runs twice as many tests as there are cores, and the tests run while the sanitized build
    # compiles at a lower priority: the plain build's tests at once, the sanitized end-to-end tests
    # as soon as their programs are built, the sanitized build's other tests last. Each ctest's
    # report goes to a log in its build folder, shown whole when a test fails.
    # System libraries that SDL and fontconfig load keep some memory for good; see tests/lsan.supp.
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
    sanitized=(build-asan -DQL_WERROR=ON -DQL_SANITIZE=ON -DQL_GAME_DATA_FROM="$PWD/build/game")
    failed=()
    # Tests started in the background ignore Ctrl-C: they end with the script, however it ends.
    trap 'for job in $(jobs -p); do kill_tree "$job"; done' EXIT
    run_tests build tests &
    plain_tests=$!
    echo "[${SECONDS} s] the sanitized build: first what its end-to-end tests need"
    if low_priority=1 targets=e2e_programs build "${sanitized[@]}"; then
      run_tests build-asan e2e-tests -L e2e &
      sanitized_e2e=$!
      if low_priority=1 build "${sanitized[@]}"; then
        run_tests build-asan tests -LE e2e || failed+=("the sanitized build's tests")
      else
        failed+=("the sanitized build")
      fi
      wait "$sanitized_e2e" || failed+=("the sanitized build's end-to-end tests")
    else
      failed+=("the sanitized build")
    fi
    wait "$plain_tests" || failed+=("the plain build's tests")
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

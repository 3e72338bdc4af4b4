#!/bin/bash
# The real program stopped at start-up, under Xvfb. A bad option value, an empty one included, is
# refused with one line and status 2. A failure before the game's window opens (here a program
# with no question bank beside it and none installed) is told on standard error and in a message
# box, and the program ends with status 1 once the player closes the box, or once it is sent
# SIGTERM while the box is up: before the window opens, and over the window (a damaged bank).
#
#   e2e_start_failure.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "$1"; cat "$work/err" 2>/dev/null; exit 1; }

for option in --scale --renderer --data-dir --sound; do
  status=0
  "$program" "$option" "" 2>"$work/err" || status=$?
  [[ $status == 2 ]] || fail "$option \"\": status $status, not 2"
  grep -qx "quizladder: $option needs .*, not an empty value" "$work/err" || fail "$option \"\": not refused"
done

# start_boxed FOLDER: starts the program copied into FOLDER and waits for its message box.
start_boxed() {
  cp "$program" "$1/quizladder"
  HOME=$work/home SDL_AUDIODRIVER=dummy "$1/quizladder" --windowed 2>"$work/err" &
  pid=$!
  box=
  for _ in $(seq 100); do
    box=$(xwininfo -root -tree | awk '/ "Quiz Ladder": /{print $1; exit}')
    [[ -n $box ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended with no message box"
    sleep 0.1
  done
  [[ -n $box ]] || fail "no message box after 10 s"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program did not wait for the box to be closed"
}

# ended_with STATUS WHAT: the program ends within 5 s with STATUS.
ended_with() {
  local status=0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program is still running after $2"
  wait "$pid" || status=$?
  pid=
  [[ $status == "$1" ]] || fail "$2: status $status, not $1"
}

start_boxed "$work"
grep -q "^quizladder: the game data is missing: no VESKAR.OCX in " "$work/err" || fail "no line on standard error"
xdotool key --window "$box" Return 2>/dev/null
ended_with 1 "its box was closed"

start_boxed "$work"
kill -TERM "$pid"
ended_with 1 "SIGTERM before the window opened"

mkdir -p "$work/game"
echo "not a question bank" > "$work/game/VESKAR.OCX"
start_boxed "$work/game"
grep -q "The question bank cannot be used" "$work/err" || fail "no line on standard error for the damaged bank"
kill -TERM "$pid"
ended_with 1 "SIGTERM over the window"
echo "start-up failures refused and shown"

#!/bin/bash
# The real program stopped at start-up, under Xvfb. A bad option value, an empty one included, is
# refused with one line and status 2. A failure before the game's window opens (here a program
# with no question bank beside it and none installed) is told on standard error and in a message
# box, and the program ends with status 1 once the player closes the box.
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

cp "$program" "$work/quizladder"
HOME=$work/home SDL_AUDIODRIVER=dummy "$work/quizladder" 2>"$work/err" &
pid=$!
box=
for _ in $(seq 100); do
  box=$(xwininfo -root -tree | awk '/ "Quiz Ladder": /{print $1; exit}')
  [[ -n $box ]] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended with no message box"
  sleep 0.1
done
[[ -n $box ]] || fail "no message box after 10 s"
grep -q "^quizladder: the game data is missing: no VESKAR.OCX in " "$work/err" || fail "no line on standard error"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program did not wait for the box to be closed"

xdotool key --window "$box" Return 2>/dev/null
status=0
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after its box was closed"
wait "$pid" || status=$?
pid=
[[ $status == 1 ]] || fail "status $status, not 1"
echo "start-up failures refused and shown"

#!/usr/bin/env bash
# End to end: the real program under Xvfb answers its first question wrong with mouse clicks
# (xdotool), and must show the winnings screen and store the row (PLAYER, 0) on the scoreboard.
# Run inside xvfb-run with a 1024x768 screen: the 640 x 480 screen sits at offset (192, 144).
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# A copy of the game folder (the spoken questions are left out: the game plays on without them).
mkdir -p "$work/game"
for f in "$game"/*; do
  [[ $(basename "$f") == narration ]] || cp -r "$f" "$work/game/"
done
sqlite3 "$work/game/VESKAR.OCX" "UPDATE QUESTOES SET JA_FOI='N'"
sqlite3 "$work/game/PARAM.OCX" "DELETE FROM PLACAR"
log=$work/trace.log

SDL_AUDIODRIVER=dummy "$work/game/quizladder" --trace 2>"$log" &
pid=$!

wait_for() {  # wait_for TEXT SECONDS
  for _ in $(seq $(( $2 * 10 ))); do
    grep -q "$1" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || { echo "the game ended early"; cat "$log"; exit 1; }
    sleep 0.1
  done
  echo "timed out waiting for: $1"; cat "$log"; exit 1
}
click() {  # click X Y in screen pixels
  xdotool mousemove $(( $1 + 192 )) $(( $2 + 144 )) click 1
}

wait_for "activate TELAPRI" 20
sleep 0.5
click 320 400
wait_for "activate TJOGO" 20
sleep 0.5

shot=$work/shot.png
xwd -root -silent | convert xwd:- "$shot"
colours=$(convert "$shot" -format %k info:)
if (( colours < 100 )); then echo "the question screen looks empty ($colours colours)"; exit 1; fi

IFS='|' read -r certa resp1 < <(sqlite3 "$work/game/VESKAR.OCX" "SELECT certa, resp1 FROM QUESTOES WHERE JA_FOI='S'")
wrong=$(( certa % 4 + 1 ))
if [[ $resp1 == BT* ]]; then
  xs=(253 373 253 373); ys=(170 170 274 274)
else
  xs=(324 324 324 324); ys=(153 199 243 289)
fi
click "${xs[wrong - 1]}" "${ys[wrong - 1]}"
sleep 0.5
click 495 202  # yes
wait_for "activate QTGANHOU" 20

# The row is stored as the winnings screen opens: give a slow (sanitized) build a moment.
for _ in $(seq 50); do
  rows=$(sqlite3 "$work/game/PARAM.OCX" "SELECT NOME || '=' || PONTOS FROM PLACAR")
  [[ -n $rows ]] && break
  sleep 0.1
done
if [[ $rows != "PLAYER=0"* ]]; then echo "scoreboard holds: '$rows'"; exit 1; fi
wait_for "activate TELAPRI" 12
echo "1 passed, 0 failed"

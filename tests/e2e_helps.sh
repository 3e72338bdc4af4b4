#!/usr/bin/env bash
# End to end: the real program under Xvfb, one game that uses all six helps with mouse clicks
# (xdotool): the placards, then the guests while the placards are up, the cards, and the three
# skips one after the other. Checks the trace and what the screen shows.
# Run inside xvfb-run with a 1024x768 screen: the 640 x 480 screen sits at offset (192, 144).
# A second argument names a folder to keep the screenshots in.
set -euo pipefail
game=$1
keep=${2:-}
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# A copy of the game folder (the spoken questions are left out: the game plays on without them).
mkdir -p "$work/game"
for f in "$game"/*; do
  [[ $(basename "$f") == narration ]] || cp -r "$f" "$work/game/"
done
sqlite3 "$work/game/VESKAR.OCX" "UPDATE QUESTOES SET JA_FOI='N'"
log=$work/trace.log

SDL_AUDIODRIVER=dummy "$work/game/quizladder" --trace 2>"$log" &
pid=$!

fail() { echo "$1"; cat "$log"; exit 1; }
count() { grep -c -- "$1" "$log" || true; }
wait_for() {  # wait_for TEXT SECONDS [COUNT]: until TEXT is in the trace COUNT times (1)
  for _ in $(seq $(( $2 * 10 ))); do
    (( $(count "$1") >= ${3:-1} )) && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}
expect() {  # expect TEXT: TEXT is in the trace
  grep -q -- "$1" "$log" || fail "not in the trace: $1"
}
click() {  # click X Y in screen pixels
  xdotool mousemove $(( $1 + 192 )) $(( $2 + 144 )) click 1
}
shot() {  # shot NAME: the 640 x 480 screen
  xwd -root -silent | convert xwd:- -crop 640x480+192+144 +repage "$work/$1.png"
  [[ -z $keep ]] || cp "$work/$1.png" "$keep/"
}
differs() {  # differs A B W H X Y: how many pixels of that rectangle differ between two shots
  compare -metric AE -fuzz 8% "$work/$1.png[$3x$4+$5+$6]" "$work/$2.png[$3x$4+$5+$6]" null: 2>&1 || true
}

wait_for "activate TELAPRI" 20
sleep 0.5
click 320 400
wait_for "activate TJOGO" 25
sleep 0.7
shot question

# The placards: the audience's shares show on the four boards.
click 449 414
wait_for "play SOM .*70.wav" 5
sleep 0.5
shot placards
changed=$(differs question placards 100 80 400 360)
(( changed > 150 )) || fail "the placards show nothing ($changed pixels changed)"

# The guests, while the placards are up: their step takes the placards' place, so the placards
# stay up and the guests' closing step marks both helps used.
click 300 397
wait_for "play SOM .*colegas.wav" 5
sleep 0.5
shot guests
changed=$(differs placards guests 90 30 268 325)
(( changed > 60 )) || fail "the guests' answers show nothing ($changed pixels changed)"
wait_for "step QUALECONVIDADOS" 9
expect "picture APLACAS .*PLACAS_X.JPG"
expect "picture COLEGAS .*CONVIDADOS_X.JPG"
sleep 0.3
shot guests_closed

# The cards: the narration, the card drawn three seconds later, then the used picture.
click 562 409
wait_for "step ESPERA CARTAS" 5
expect "picture CARTAS .*\(rei\|as\|dois\|tres\).jpg"
sleep 0.5
shot card
changed=$(differs guests_closed card 92 114 516 353)
(( changed > 400 )) || fail "the drawn card does not show ($changed pixels changed)"
wait_for "step MOSTRA A CARTA" 5
expect "picture CARTAS .*CARTAS_X.JPG"

# The three skips, one per question: each brings a fresh question of the same level.
skips=("60 417" "132 406" "197 414")
for n in 1 2 3; do
  sleep 0.5
  click ${skips[n - 1]}
  wait_for "play SOM .*OHOU.wav" 5 "$n"
  wait_for "activate VALENDO" 5 $(( n + 1 ))
  wait_for "activate TJOGO" 20 $(( n + 1 ))
done
expect "picture PULO1 .*AJUDA1A"
expect "picture PULO2 .*AJUDA2A"
sleep 0.7
shot all_used
# Every help shows its used picture on the fourth question of the same level.
changed=$(differs question all_used 590 110 20 350)
(( changed > 3000 )) || fail "the used helps do not show ($changed pixels changed)"
(( $(count "step ESPERA PROXIMA PERGUNTA") == 3 )) || fail "three skips should leave three questions"
# Every picture and sound of the helps is in the game folder (only the spoken questions were left out).
if grep "missing game file" "$log" | grep -v "SS.N[0-9]*\.wav"; then fail "files are missing"; fi
echo "1 passed, 0 failed"

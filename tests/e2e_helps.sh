#!/usr/bin/env bash
# End to end: the real program under Xvfb, one game that uses all six helps with mouse clicks
# (xdotool): the placards, then the guests while the placards are up, the cards, and the three
# skips one after the other. Checks the trace and what the screen shows.
#   e2e_helps.sh GAME_FOLDER LAYOUT_DUMP [SCREENSHOT_FOLDER]
# Run inside tests/with_display.sh (a 1024x768 screen): the 640 x 480 screen sits at offset (192, 144).
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
e2e_start "$1" "$2" "${3:-}"
e2e_run

opening_to_first_question eva
sleep 0.2
shot question

# The placards: the audience's shares show on the four boards.
click TJOGO APLACAS
wait_for "play SOM .*70.wav" 5
sleep 0.5
shot placards
changed=$(differs question placards 100 80 400 360)
(( changed > 150 )) || fail "the placards show nothing ($changed pixels changed)"

# The guests, while the placards are up: their step takes the placards' place, and both helps'
# results stay readable until the question ends.
click TJOGO COLEGAS
wait_for "play SOM .*colegas.wav" 5
sleep 0.5
shot guests
changed=$(differs placards guests 90 30 268 325)
(( changed > 60 )) || fail "the guests' answers show nothing ($changed pixels changed)"
wait_for "step TJOGO QUALECONVIDADOS" 9
sleep 0.3
shot guests_closed
changed=$(differs guests guests_closed 250 130 260 325)
(( changed < 60 )) || fail "the helps' results did not stay ($changed pixels changed)"

# The cards: the narration, the card drawn three seconds later, then the used picture.
click TJOGO CARTAS
wait_for "step TJOGO ESPERA CARTAS" 5
wait_for "picture CARTAS .*\(rei\|as\|dois\|tres\).jpg" 1
sleep 0.5
shot card
changed=$(differs guests_closed card 92 114 516 353)
(( changed > 400 )) || fail "the drawn card does not show ($changed pixels changed)"
wait_for "step TJOGO MOSTRA A CARTA" 5
wait_for "picture CARTAS .*CARTAS_X.JPG" 1

# The three skips, one per question: each brings a fresh question of the same level.
for n in 1 2 3; do
  sleep 0.5
  click TJOGO "PULO$n"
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
(( $(count "step TJOGO ESPERA PROXIMA PERGUNTA") == 3 )) || fail "three skips should leave three questions"
# Every picture and sound of the helps is in the game folder (only the spoken questions were left out).
if grep "missing game file" "$log" | grep -v "SS.N[0-9]*\.wav"; then fail "files are missing"; fi
echo "1 passed, 0 failed"

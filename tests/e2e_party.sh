#!/usr/bin/env bash
# End to end, a party of two started with --party and played with the keyboard alone: ANA's
# banner, her first question answered right, BIA's banner, BIA stops on her first question with
# nothing, ANA's second question answered wrong (she keeps 500), the party table with ANA the
# winner, and Enter back to the menu. The scoreboard then holds both games.
#   e2e_party.sh GAME_FOLDER LAYOUT_DUMP [SCREENSHOT_FOLDER]
# Run inside tests/with_display.sh; E2E_SCALE=2 plays it at twice the size.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
e2e_start "$1" "$2" "${3:-}"
sqlite3 "$work/game/PARAM.OCX" "DELETE FROM PLACAR"
e2e_run --party ANA,BIA

# The right answer of the question on show, by the number of its spoken question in the trace.
right_answer() {
  local number
  number=$(grep -o 'N[0-9]*\.wav' "$log" | tail -1 | tr -dc 0-9)
  sqlite3 "$work/game/VESKAR.OCX" "SELECT certa FROM QUESTOES WHERE NUMERO = $number"
}

# turn N NAME: the Nth banner names NAME; Enter on it and on the announcement bring the question.
turn() {
  wait_for "turn $2" 20
  wait_for "activate VEZ" 5 "$1"
  sleep 0.5
  shot "party-banner-$1"
  xdotool key Return
  wait_for "activate VALENDO" 5 "$1"
  sleep 0.3
  xdotool key Return
  wait_for "activate TJOGO" 10 "$1"
  sleep 0.5
}

turn 1 ANA
shot party-question
certa=$(right_answer)
xdotool key "$certa"
sleep 0.3
xdotool key Return
turn 2 BIA
xdotool key s
sleep 2.5
xdotool key y
wait_for "activate QTGANHOU" 10
turn 3 ANA
wrong=$(( $(right_answer) % 4 + 1 ))
xdotool key "$wrong"
sleep 0.3
xdotool key Return
wait_for "activate FESTA" 30
wait_for "caption ANA WINS WITH 500" 5
sleep 1
shot party-table
xdotool key Return
wait_for "activate TELAPRI" 5

expect_scoreboard $'ANA=500.0\nBIA=0.0'
games=$(sqlite3 "$work/game/PARAM.OCX" "SELECT GROUP_CONCAT(NOME || ':' || RUNG || ':' || ENDING, ' ') FROM (SELECT * FROM STATS_GAMES ORDER BY NOME)")
[[ $games == "ANA:1:wrong BIA:0:stop" ]] || fail "the statistics hold: $games"
echo "1 passed, 0 failed"

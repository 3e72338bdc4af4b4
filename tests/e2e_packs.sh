#!/usr/bin/env bash
# End to end: a question pack made from a hand-written trivia file with quizladder-bank, then
# played in the real program under Xvfb with --pack: the menu names the pack, the first question
# is one of the pack's (accents and all, in a screenshot), the game speaks it in the pack's voice,
# and the right answer leads on to the next question.
#   e2e_packs.sh GAME_FOLDER LAYOUT_DUMP TRIVIA_FILE [SCREENSHOT_FOLDER]
# Run inside tests/with_display.sh (a 1024x768 screen): the 640 x 480 screen sits at offset (192, 144).
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
e2e_start "$1" "$2" "${4:-}"
"$work/game/quizladder-bank" import "$3" --pack quiz-night --voice en-gb >"$work/import.log" 2>&1 || { cat "$work/import.log"; exit 1; }
pack=$work/game/packs/quiz-night
[[ -f $pack/VESKAR.OCX ]] || fail "no pack made"
e2e_run --pack quiz-night

opening_to_menu
expect "pack quiz-night"
menu_to_first_question ana
sleep 0.5
shot pack-question

# The question drawn is the pack's; the game speaks it in the pack's voice.
asked=$(sqlite3 "$pack/VESKAR.OCX" "SELECT NUMERO || '|' || certa || '|' || pergunta FROM QUESTOES WHERE JA_FOI = 'S'")
IFS='|' read -r number right text <<<"$asked"
[[ -n $number ]] || fail "no question of the pack was asked"
echo "asked: $text"
[[ $text == *é* || $text == *ö* ]] || fail "not one of the pack's accented questions: $text"
expect "play SOM .*N$number.wav (spoken: en-gb"

click TJOGO resposta $(( right - 1 ))
sleep 0.3
click TJOGO escolha 0
wait_for "activate VALENDO" 20 2
sqlite3 "$work/game/VESKAR.OCX" "SELECT COUNT(*) FROM QUESTOES WHERE JA_FOI = 'S'" | grep -qx 0 ||
  fail "the game's own questions were marked asked"
echo "e2e_packs: the pack was played to a right answer"

#!/usr/bin/env bash
# The README's pictures, taken from the real program: the scoreboard with a few games on it, a
# question with an answer picked, and the audience's placards with the guests' answers beside them.
#   e2e_screenshots.sh GAME_FOLDER LAYOUT_DUMP DOCS_FOLDER
# Run inside tests/with_display.sh (a 1024x768 screen), e.g. from the build folder:
#   ../tests/with_display.sh ../tests/e2e_screenshots.sh game layout_dump ../docs
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
docs=$3
e2e_start "$1" "$2"
sqlite3 "$work/game/PARAM.OCX" "DELETE FROM PLACAR;
  INSERT INTO PLACAR VALUES ('MARIA', 1000000), ('JOHN', 200000), ('ZOE', 50000), ('OMAR', 10000), ('LI', 2000)"
e2e_run

opening_to_first_question ana
cp "$work/11-scoreboard.png" "$work/scoreboard.png"
# The question with an answer picked and waiting for yes or no; then the pick is taken back.
resp1=$(sqlite3 "$work/game/VESKAR.OCX" "SELECT resp1 FROM QUESTOES WHERE JA_FOI='S'")
if [[ $resp1 == BT* ]]; then click TJOGO Image2; else click TJOGO resposta 1; fi
xdotool mousemove 0 0  # nothing lit under the pointer
sleep 0.5
shot question
click TJOGO escolha 1
sleep 0.5
click TJOGO APLACAS
wait_for "play SOM .*70.wav" 5
sleep 0.5
click TJOGO COLEGAS
wait_for "play SOM .*colegas.wav" 5
xdotool mousemove 0 0
sleep 1
shot helps
mkdir -p "$docs"
for name in scoreboard question helps; do cp "$work/$name.png" "$docs/screenshot-$name.png"; done
echo "screenshots in $docs"

#!/usr/bin/env bash
# End to end, the whole way through: the real program under Xvfb, driven with xdotool. The
# opening is cut short by a click, the rules are paged through and back, a name is typed in
# lower case, the scoreboard is revealed, the first question is answered wrong, the winnings
# screen hands back to the menu, and exit leads to the farewell, which ends the program by itself
# with code 0. The scoreboard then holds the typed name and every question is fresh again.
# (A game whose clock runs out is e2e_time_out.sh, which runs beside this one.)
#   e2e_whole_way.sh GAME_FOLDER LAYOUT_DUMP [SCREENSHOT_FOLDER]
# Run inside tests/with_display.sh (a 1024x768 screen): the 640 x 480 screen sits at offset (192, 144).
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
e2e_start "$1" "$2" "${3:-}"
sqlite3 "$work/game/PARAM.OCX" "DELETE FROM PLACAR; INSERT INTO PLACAR VALUES ('ZOE', 5000)"
e2e_run

opening_to_menu

# The rules: two pages on, one back, then exit.
click TELAPRI REGRAS
sleep 0.4
shot 03-menu-rules-pressed
wait_for "activate TREGRAS" 5
sleep 0.5
shot 04-rules-page-1
click TREGRAS botao 2
sleep 0.05
shot 05-rules-next-pressed
click TREGRAS botao 2
sleep 0.5
shot 06-rules-page-3
click TREGRAS botao 1
sleep 0.5
[[ $(count "background .*regra_1.jpg") -ge 1 ]] || fail "the rules did not page back"
shot 07-rules-page-2
click TREGRAS botao 0
wait_for "unload TREGRAS" 5
sleep 0.5

# Play: the name in lower-case keys, then the scoreboard.
menu_shows=$(count "activate TELAPRI")
menu_to_first_question ana

# The first question, spoken by the game (no recording of it is there), answered wrong.
wait_for "play SOM .*(spoken: en-us" 5
IFS='|' read -r certa resp1 < <(sqlite3 "$work/game/VESKAR.OCX" "SELECT certa, resp1 FROM QUESTOES WHERE JA_FOI='S'")
wrong=$(( certa % 4 + 1 ))
if [[ $resp1 == BT* ]]; then click TJOGO "Image$wrong"; else click TJOGO resposta $(( wrong - 1 )); fi
sleep 0.5
click TJOGO escolha 0
wait_for "activate QTGANHOU" 20
for _ in $(seq 40); do
  (( $(count "activate TELAPRI") > menu_shows )) && break
  sleep 0.25
done
(( $(count "activate TELAPRI") > menu_shows )) || fail "the winnings screen did not hand back to the menu"
sleep 0.5

exit_to_farewell
expect_scoreboard $'ANA=0.0\nZOE=5000.0'
echo "1 passed, 0 failed"

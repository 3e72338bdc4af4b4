#!/usr/bin/env bash
# End to end, the whole way through: the real program under Xvfb, driven with xdotool. The
# opening is cut short by a click, the rules are paged through and back, a name is typed in
# lower case, the scoreboard is revealed, the first question is answered wrong, the winnings
# screen hands back to the menu; a second game lets the 40 s clock run out on its first question
# (the clock's 0 and the TIME'S UP caption, then the menu, with no row stored), and exit leads to
# the farewell, which ends the program by itself with code 0. The scoreboard then holds the
# typed name of the first game and every question is fresh again.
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

# A second game whose first question is left unanswered: the clock runs out after 50 s, the
# caption shows with the clock's 0, and five seconds later the menu comes.
menu_shows=$(count "activate TELAPRI")
menu_to_first_question bo
wait_for "clock 1$" 60
wait_for "clock 0$" 5
wait_for "caption TIME'S UP" 5
sleep 0.5
shot 16-times-up
wait_for "activate TELAPRI" 10 $(( menu_shows + 1 ))
(( $(count "activate QTGANHOU") == 1 )) || fail "the time-out reached the winnings screen"
sleep 0.5

# Exit: the farewell ends the program by itself.
click TELAPRI SAIR
sleep 0.4
shot 14-menu-exit-pressed
wait_for "activate FRMFIM" 5
sleep 1
shot 15-farewell
code=0
for _ in $(seq 120); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the farewell"
wait "$pid" || code=$?
pid=
(( code == 0 )) || fail "the program ended with code $code"

rows=$(sqlite3 "$work/game/PARAM.OCX" "SELECT NOME || '=' || PONTOS FROM PLACAR ORDER BY NOME")
[[ $rows == $'ANA=0.0\nZOE=5000.0' ]] || fail "the scoreboard holds: $rows"
asked=$(sqlite3 "$work/game/VESKAR.OCX" "SELECT COUNT(*) FROM QUESTOES WHERE JA_FOI <> 'N'")
(( asked == 0 )) || fail "$asked questions are still marked as asked"
echo "1 passed, 0 failed"

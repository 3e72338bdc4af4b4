#!/usr/bin/env bash
# End to end, a game whose first question is left unanswered: the real program under Xvfb. The
# clock runs out after 50 s, the caption shows with the clock's 0, five seconds later the menu
# comes without the winnings screen, and the farewell ends the program. No row is stored for the
# game and every question is fresh again.
#   e2e_time_out.sh GAME_FOLDER LAYOUT_DUMP [SCREENSHOT_FOLDER]
# Run inside tests/with_display.sh (a 1024x768 screen): the 640 x 480 screen sits at offset (192, 144).
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
e2e_start "$1" "$2" "${3:-}"
sqlite3 "$work/game/PARAM.OCX" "DELETE FROM PLACAR; INSERT INTO PLACAR VALUES ('ZOE', 5000)"
e2e_run

opening_to_menu
menu_shows=$(count "activate TELAPRI")
menu_to_first_question bo
wait_for "clock 1$" 60
wait_for "clock 0$" 5
wait_for "caption TIME'S UP" 5
sleep 0.5
shot 16-times-up
wait_for "activate TELAPRI" 10 $(( menu_shows + 1 ))
(( $(count "activate QTGANHOU") == 0 )) || fail "the time-out reached the winnings screen"
sleep 0.5

exit_to_farewell
expect_scoreboard 'ZOE=5000.0'
echo "1 passed, 0 failed"

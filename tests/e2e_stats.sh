#!/usr/bin/env bash
# End to end: the player's statistics. The real program starts on a PARAM.OCX as the first
# versions made it (settings and scoreboard only), which it brings up to date, its scoreboard
# kept; the statistics tables are made at start-up;
# three games of one player and one of another are put in them; S on the menu shows the best
# player's figures, which the screenshot keeps, and quizladder-bank prints the same figures. Esc
# goes back to the menu.
#   e2e_stats.sh GAME_FOLDER LAYOUT_DUMP SCALE [SCREENSHOT_FOLDER]
# Run on tests/with_display.sh's screen: 1024x768 for SCALE 1, 1920x1080 for SCALE 2, where the
# game is drawn SCALE times larger in the middle.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
scale=$3
e2e_start "$1" "$2" "${4:-}"
param=$work/game/PARAM.OCX
rm "$param"
sqlite3 "$param" "
  CREATE TABLE PARAMETROS (SOM INTEGER, EFEITO_BOTOES INTEGER); INSERT INTO PARAMETROS VALUES (0, 86);
  CREATE TABLE PLACAR (NOME TEXT, PONTOS REAL); INSERT INTO PLACAR VALUES ('OLDTIMER', 250000)"
e2e_run --scale "$scale"

# take NAME: the game's 640 x 480 screen, drawn SCALE times larger in the middle of the display.
take() {
  local w=$(( 640 * scale )) h=$(( 480 * scale ))
  xwd -root -silent | convert xwd:- -crop "${w}x${h}+$(( (width - w) / 2 ))+$(( (height - h) / 2 ))" +repage \
    "$work/$1-${scale}x.png"
  [[ -z $shots ]] || { mkdir -p "$shots" && cp "$work/$1-${scale}x.png" "$shots/"; }
}
read -r width height < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
wait_for "activate APRES" 20
sleep 1
# A click in the middle cuts the opening short (and gives the window the keyboard).
xdotool mousemove $(( width / 2 )) $(( height / 2 )) click 1
wait_for "activate TELAPRI" 5
sqlite3 "$param" ".tables" | grep -qw STATS_GAMES || fail "no statistics tables made at start-up"
sqlite3 "$param" ".tables" | grep -qw AJUSTES || fail "the old PARAM.OCX got no AJUSTES"
[[ $(sqlite3 "$param" "PRAGMA user_version") -ge 1 ]] || fail "the old PARAM.OCX records no version"
[[ $(sqlite3 "$param" "SELECT NOME, PONTOS FROM PLACAR") == "OLDTIMER|250000.0" ]] || fail "the old scoreboard was not kept"
sqlite3 "$param" "
  INSERT INTO STATS (NOME, GAMES, BEST_PRIZE, TOP_RUNG, RIGHT_A, RIGHT_B, RIGHT_C, RIGHT_D,
                     ASKED_A, ASKED_B, ASKED_C, ASKED_D, HELP_SKIP1, HELP_SKIP2, HELP_SKIP3,
                     HELP_CARDS, HELP_PLACARDS, HELP_GUESTS)
  VALUES ('MARIA', 3, 40000, 9, 13, 4, 0, 0, 15, 5, 0, 0, 2, 1, 0, 1, 2, 3),
         ('JOHN', 1, 1000, 1, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  INSERT INTO STATS_GAMES (NOME, PLAYED, RUNG, PRIZE, ENDING)
  VALUES ('MARIA', '2026-12-01 20:15', 4, 2000, 'wrong'), ('MARIA', '2026-12-02 21:40', 9, 40000, 'stop'),
         ('MARIA', '2026-12-03 19:05', 1, 0, 'time'), ('JOHN', '2026-12-03 19:30', 1, 1000, 'stop')"

sleep 0.5
take menu
xdotool key s
wait_for "activate ESTAT" 5
sleep 0.5
take stats
# Not a black or a flat screen: the drawn background with its figures.
colours=$(convert "$work/stats-${scale}x.png" -format %k info:)
(( colours > 200 )) || fail "the statistics screen looks empty ($colours colours)"

# The terminal shows the same figures as the screen.
"$work/game/quizladder-bank" stats "$param" MARIA >"$work/stats.txt"
for line in "Games played *3" "Best prize *40,000" "Highest rung *9 of 16" "Class A answers *13 of 15 right (87%)" \
  "Class B answers *4 of 5 right (80%)" "Used guests *3" "2026-12-02 21:40  rung  9     40,000  stop"; do
  grep -q -- "$line" "$work/stats.txt" || { cat "$work/stats.txt"; fail "not printed: $line"; }
done
"$work/game/quizladder-bank" stats "$param" | head -1 | grep -qx MARIA || fail "the best player is not first"

xdotool key Escape
wait_for "activate TELAPRI" 5 2
echo "e2e_stats: the statistics screen at ${scale}x, and the same figures on the terminal"

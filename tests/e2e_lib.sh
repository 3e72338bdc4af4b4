# What the end-to-end scripts share: a working copy of the game folder, the real program started
# with --trace, waiting on the trace, clicks placed by the screens' own layouts, screenshots, and
# the way from the opening to the first question. Sourced, never run.
# The scripts run on tests/with_display.sh's 1024x768 screen: the 640 x 480 screen sits at (192, 144).
# With E2E_SCALE=2 the game runs with --scale 2 on a 1664x1248 screen: its 1280 x 960 window sits
# at the same offset, and clicks and screenshots follow the scale.
#
#   e2e_start GAME_FOLDER LAYOUT_DUMP [SCREENSHOT_FOLDER]
# copies the game folder (without the recorded questions: the game speaks them) into a
# fresh work folder, marks every question fresh and starts the program. It sets:
#   work (the work folder, removed on exit), log (the trace), pid (the program).

e2e_start() {
  local game=$1 layout_dump=$2
  shots=${3:-}
  scale=${E2E_SCALE:-1}
  work=$(mktemp -d)
  pid=
  trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
  mkdir -p "$work/game"
  log=$work/trace.log
  : >"$log"
  local f
  # Other tests may have the game folder's stores open or be changing them meanwhile: their side
  # files are left to them, each store is copied as one consistent picture of it, and a file that
  # is gone by the time it is copied was another test's for a moment.
  for f in "$game"/*; do
    case $f in
      */narration | *-shm | *-wal | *-journal) ;;
      *.OCX) sqlite3 "$f" ".backup '$work/game/$(basename "$f")'" ;;
      *) cp -r "$f" "$work/game/" 2>/dev/null || [[ ! -e $f ]] || fail "cannot copy $f" ;;
    esac
  done
  sqlite3 "$work/game/VESKAR.OCX" "UPDATE QUESTOES SET JA_FOI='N'"
  "$layout_dump" >"$work/layout.txt"
}

# e2e_run [OPTION...]: starts the program in the work folder, after any changes a script makes
# to its data.
e2e_run() {
  SDL_AUDIODRIVER=dummy "$work/game/quizladder" --trace --scale "${scale:-1}" "$@" 2>"$log" &
  pid=$!
}

fail() { echo "$1"; tail -60 "$log"; exit 1; }
count() { grep -c -- "$1" "$log" || true; }
expect() {  # expect TEXT: TEXT is in the trace
  grep -q -- "$1" "$log" || fail "not in the trace: $1"
}
wait_for() {  # wait_for TEXT SECONDS [COUNT]: until TEXT is in the trace COUNT times (1)
  local _
  for _ in $(seq $(( $2 * 10 ))); do
    (( $(count "$1") >= ${3:-1} )) && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended early, waiting for: $1"
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}

# click SCREEN CONTROL [INDEX]: the centre of the control, as the screen's own layout places it.
click() {
  local rect x y w h
  rect=$(awk -v s="$1" -v c="$2" -v i="${3:--1}" '$1 == s && $2 == c && $3 == i {print $4, $5, $6, $7; exit}' \
    "$work/layout.txt")
  [[ -n $rect ]] || fail "no control $2 on $1 in the layout"
  read -r x y w h <<<"$rect"
  xdotool mousemove $(( (x + w / 2) * ${scale:-1} + 192 )) $(( (y + h / 2) * ${scale:-1} + 144 )) click 1
}

# shot NAME: the 640 x 480 screen into the work folder, and into the screenshot folder when given.
shot() {
  xwd -root -silent | convert xwd:- -crop $(( 640 * ${scale:-1} ))x$(( 480 * ${scale:-1} ))+192+144 +repage "$work/$1.png"
  [[ -z $shots ]] || { mkdir -p "$shots" && cp "$work/$1.png" "$shots/"; }
}
differs() {  # differs A B W H X Y: how many pixels of that rectangle differ between two shots
  compare -metric AE -fuzz 8% "$work/$1.png[$3x$4+$5+$6]" "$work/$2.png[$3x$4+$5+$6]" null: 2>&1 || true
}

# The opening video, cut short by a press on the video itself, to the menu.
opening_to_menu() {
  wait_for "activate APRES" 20
  sleep 4
  shot 01-opening
  click APRES animacao
  wait_for "activate TELAPRI" 5
  sleep 0.5
  shot 02-menu
}

# menu_to_first_question NAME: play, NAME typed in lower-case keys, the scoreboard revealed, its
# clear panel opened and closed, then play again, to the first question.
menu_to_first_question() {
  click TELAPRI JOGAR
  wait_for "activate NOMES" 5
  sleep 0.5
  shot 08-name-entry
  local letters
  letters=$(sed 's/./& /g' <<<"$1")
  # shellcheck disable=SC2086  # one key per letter
  xdotool key $letters
  sleep 0.3
  shot 09-name-typed
  click NOMES ENTRAR
  sleep 0.3
  shot 10-name-enter-pressed
  wait_for "activate PLACAR" 5
  sleep 4
  shot 11-scoreboard
  click PLACAR Image1
  sleep 0.5
  shot 12-scoreboard-clear-panel
  click PLACAR Image3
  sleep 0.3
  click PLACAR ENTRAR
  sleep 0.3
  shot 13-scoreboard-play-pressed
  wait_for "activate VALENDO" 5
  wait_for "activate TJOGO" 20
  sleep 0.5
}

# opening_to_first_question NAME
opening_to_first_question() {
  opening_to_menu
  menu_to_first_question "$1"
}

# expect_scoreboard ROWS: the scoreboard holds these NAME=POINTS rows, one a line, by name.
expect_scoreboard() {
  local rows
  rows=$(sqlite3 "$work/game/PARAM.OCX" "SELECT NOME || '=' || PONTOS FROM PLACAR ORDER BY NOME")
  [[ $rows == "$1" ]] || fail "the scoreboard holds: $rows"
}

# Exit from the menu: the farewell ends the program by itself, with code 0, and every question is
# fresh again.
exit_to_farewell() {
  click TELAPRI SAIR
  sleep 0.4
  shot 14-menu-exit-pressed
  wait_for "activate FRMFIM" 5
  sleep 1
  shot 15-farewell
  local code=0 _
  for _ in $(seq 120); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after the farewell"
  wait "$pid" || code=$?
  pid=
  (( code == 0 )) || fail "the program ended with code $code"
  local asked
  asked=$(sqlite3 "$work/game/VESKAR.OCX" "SELECT COUNT(*) FROM QUESTOES WHERE JA_FOI <> 'N'")
  (( asked == 0 )) || fail "$asked questions are still marked as asked"
}

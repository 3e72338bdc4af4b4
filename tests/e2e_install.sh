#!/usr/bin/env bash
# End to end, installed: the build installed into a temporary prefix, the installed program
# started with a player's data folder of its own, one game played to a stop on its first
# question. The scoreboard row lands in the data folder, and the installed files stay unchanged.
#   e2e_install.sh BUILD_FOLDER LAYOUT_DUMP
# Run inside xvfb-run with a 1024x768 screen.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
build=$1
shots=
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
"$2" >"$work/layout.txt"
log=$work/trace.log
prefix=$work/prefix
data=$work/data

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/quizladder share/quizladder/VESKAR.OCX share/applications/quizladder.desktop \
         share/icons/hicolor/256x256/apps/quizladder.png; do
  [[ -f $prefix/$f ]] || fail "not installed: $f"
done
installed() { (cd "$prefix" && find . -type f -printf '%p %s %T@\n' | sort && md5sum share/quizladder/VESKAR.OCX); }
before=$(installed)

HOME=$work/home XDG_DATA_HOME=$data SDL_AUDIODRIVER=dummy "$prefix/games/quizladder" --trace 2>"$log" &
pid=$!
opening_to_first_question "ina"
click TJOGO escolha 2   # stop
sleep 0.5
click TJOGO escolha 0   # and confirm it
wait_for "activate QTGANHOU" 20
for _ in $(seq 50); do
  rows=$(sqlite3 "$data/quizladder/PARAM.OCX" "SELECT NOME || '=' || PONTOS FROM PLACAR" 2>/dev/null || true)
  [[ -n $rows ]] && break
  sleep 0.1
done
[[ $rows == "INA=0.0" ]] || fail "the player's scoreboard holds: '$rows'"
asked=$(sqlite3 "$data/quizladder/VESKAR.OCX" "SELECT COUNT(*) FROM QUESTOES WHERE JA_FOI = 'S'")
(( asked >= 1 )) || fail "the asked question is not marked in the player's copy of the bank"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
[[ $(installed) == "$before" ]] || fail "the installed files changed"
echo "1 passed, 0 failed"

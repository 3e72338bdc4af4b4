#!/usr/bin/env bash
# End to end, installed: the build installed into a temporary prefix (with a space in its name),
# or packaged as a .deb that lintian passes and that is unpacked into a temporary root. The
# installed desktop entry's command is started with a minimal PATH and a player's data folder of
# its own, and one game is played to a stop on its first question, its question spoken by the
# game. The scoreboard row lands in the data folder, the installed bank tool makes a question pack
# there, and the installed files stay unchanged.
#   e2e_install.sh BUILD_FOLDER LAYOUT_DUMP [deb]
# Run inside tests/with_display.sh (a 1024x768 screen).
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
build=$1
mode=${3:-install}
shots=
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
"$2" >"$work/layout.txt"
log=$work/trace.log
data=$work/data

if [[ $mode == deb ]]; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
  deb=$work/package/quizladder_${version}_amd64.deb
  [[ -f $deb ]] || fail "no package $deb: $(ls "$work/package")"
  depends=$(dpkg-deb -f "$deb" Depends)
  [[ $depends == *libsdl2-mixer* && $depends == *libsqlite3* && $depends == *libespeak-ng* ]] ||
    fail "the package's dependencies: '$depends'"
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -q '^E:' "$work/lintian.log"; then cat "$work/lintian.log"; fail "lintian found errors"; fi
  dpkg-deb -x "$deb" "$work/root"
  prefix=$work/root/usr
  wanted_exec=/usr/games/quizladder
else
  prefix="$work/my games/usr"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  wanted_exec="\"$prefix/games/quizladder\""
fi

for f in games/quizladder games/quizladder-bank share/quizladder/VESKAR.OCX \
         share/applications/quizladder.desktop share/icons/hicolor/scalable/apps/quizladder.svg \
         share/icons/hicolor/16x16/apps/quizladder.png share/icons/hicolor/256x256/apps/quizladder.png; do
  [[ -f $prefix/$f ]] || fail "not installed: $f"
done
for p in quizladder quizladder-bank; do
  file -b "$prefix/games/$p" | grep -q ', stripped' || fail "the installed $p is not stripped"
done
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/quizladder.desktop")
[[ $exec_line == "$wanted_exec" ]] || fail "the desktop entry runs '$exec_line', not '$wanted_exec'"
# The entry's command: one program, quoted when its path has a space.
program=${exec_line#\"}
program=${program%\"}
[[ $mode == deb ]] && program=$work/root$program
installed() { (cd "$prefix" && find . -type f -printf '%p %s %T@\n' | sort && md5sum share/quizladder/VESKAR.OCX); }
before=$(installed)
echo "installed size: $(du -sm "$prefix" | cut -f1) MB"

env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" ${XAUTHORITY:+XAUTHORITY="$XAUTHORITY"} HOME="$work/home" XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy \
  "$program" --trace 2>"$log" &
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
# The question was spoken by the game; the music was found under its .wav name and played.
grep -q 'play SOM .*(spoken: en-us' "$log" || fail "the question was not spoken"
if grep -E 'missing game file|cannot play|no voices' "$log"; then fail "a sound was not found or not played"; fi
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
# The README's own questions: the installed bank tool makes a pack in the player's data folder.
bank=$(dirname "$program")/quizladder-bank
printf 'A,Which colour is the sky?,Blue,Green,Red,Black,1\nB,How many legs has a spider?,Six,Eight,Ten,Four,2\nC,Which is a prime number?,Nine,Fifteen,Seven,Twenty,3\nD,Which planet is the largest?,Mars,Venus,Earth,Jupiter,4\n' >"$work/ten.csv"
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$data" "$bank" import "$work/ten.csv" --pack birthday --voice fr \
  >"$work/import.log" 2>&1 || { cat "$work/import.log"; fail "the installed bank tool made no pack"; }
[[ -f $data/quizladder/packs/birthday/VESKAR.OCX && $(cat "$data/quizladder/packs/birthday/voice") == fr ]] ||
  fail "no pack in the player's data folder: $(cat "$work/import.log")"
grep -q 'warning: the pack has fewer' "$work/import.log" || fail "a four-question pack was not warned about"
[[ $(installed) == "$before" ]] || fail "the installed files changed"
echo "1 passed, 0 failed"

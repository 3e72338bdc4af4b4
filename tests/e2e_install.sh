#!/usr/bin/env bash
# End to end, installed: the build installed into a temporary prefix (with a space in its name),
# or packaged as a .deb that lintian passes without a warning and that is unpacked into a
# temporary root. The build is played first (an asked mark and a score in its game folder), and
# the installed stores must still be the ones the build made. The manual pages, the metainfo and
# --version tell the build's version. The installed desktop entry's command is started with a
# minimal PATH and a player's data folder of its own, and one game is played to a stop on its first
# question, its question spoken by the game. The scoreboard row lands in the data folder, the
# installed bank tool makes a question pack there, and the installed files stay unchanged.
# The install is then removed with the uninstall target, which leaves only what was there before.
#   e2e_install.sh BUILD_FOLDER LAYOUT_DUMP [deb]
# Run inside tests/with_display.sh (a 1024x768 screen).
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
build=$1
mode=${3:-install}
shots=
work=$(mktemp -d)
pid=
"$2" >"$work/layout.txt"
log=$work/trace.log
: >"$log"
data=$work/data
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)

# The build played: one question marked asked in its bank and a score on its board, as a game
# played from the build leaves them; both are taken back at the end. Other tests copy the game
# folder meanwhile, so a store is changed in a copy that then takes its place at once. The record
# of the build's own installs is kept aside while this test installs.
game=$build/game
sql() { sqlite3 -cmd ".timeout 10000" "$@"; }
change() {  # change STORE SQL
  sql "$game/$1" ".backup '$game/$1.e2e-install'" && sql "$game/$1.e2e-install" "$2" >/dev/null &&
    mv "$game/$1.e2e-install" "$game/$1"
}
[[ -f $build/install_record.txt ]] && cp "$build/install_record.txt" "$work/install_record.txt"
unplay() {
  [[ -n ${was:-} ]] && change VESKAR.OCX "UPDATE QUESTOES SET JA_FOI = '$was' WHERE NUMERO = $first"
  [[ -n ${score:-} ]] && change PARAM.OCX "DELETE FROM PLACAR WHERE NOME = '$score'"
  rm -f "$build/install_record.txt"
  [[ -f $work/install_record.txt ]] && cp "$work/install_record.txt" "$build/install_record.txt"
  return 0
}
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; unplay; rm -rf "$work"' EXIT
first=$(sql "$game/VESKAR.OCX" "SELECT MIN(NUMERO) FROM QUESTOES")
was=$(sql "$game/VESKAR.OCX" "SELECT JA_FOI FROM QUESTOES WHERE NUMERO = $first")
change VESKAR.OCX "UPDATE QUESTOES SET JA_FOI = 'S' WHERE NUMERO = $first"
score=PLAYED$$
change PARAM.OCX "INSERT INTO PLACAR (NOME, PONTOS) VALUES ('$score', 1000)"

if [[ $mode == deb ]]; then
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
  deb=$work/package/quizladder_${version}_amd64.deb
  [[ -f $deb ]] || fail "no package $deb: $(ls "$work/package")"
  depends=$(dpkg-deb -f "$deb" Depends)
  for d in libsdl2-mixer libsqlite3 libespeak-ng fonts-liberation fonts-comic-neue; do
    [[ $depends == *$d* ]] || fail "the package does not depend on $d: '$depends'"
  done
  [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -q '^[EW]:' "$work/lintian.log"; then cat "$work/lintian.log"; fail "lintian found errors or warnings"; fi
  dpkg-deb -x "$deb" "$work/root"
  prefix=$work/root/usr
  wanted_exec=/usr/games/quizladder
  # The fonts are links to the files of Debian's font packages, which the unpacked root gets as
  # this machine has them, as installing the package's dependencies would.
  for f in "$prefix"/share/quizladder/fonts/*; do
    font=$(realpath -m "/usr/share/quizladder/fonts/$(readlink "$f")")
    [[ -L $f && $font == /usr/share/fonts/* && -f $font ]] || fail "not a link to Debian's fonts: $f"
    mkdir -p "$(dirname "$work/root$font")"
    ln -sf "$font" "$work/root$font"
  done
else
  prefix="$work/my games/usr"
  # What the prefix held before: a folder of another program's and an empty one the install writes into.
  mkdir -p "$prefix/games" "$prefix/share/applications"
  echo keep >"$prefix/share/applications/other.desktop"
  # Installed twice, as an update over an earlier install would be.
  cmake --install "$build" --prefix "$prefix" >/dev/null
  cmake --install "$build" --prefix "$prefix" >/dev/null
  wanted_exec="\"$prefix/games/quizladder\""
fi

for f in games/quizladder games/quizladder-bank share/quizladder/VESKAR.OCX \
         share/applications/quizladder.desktop share/icons/hicolor/scalable/apps/quizladder.svg \
         share/icons/hicolor/16x16/apps/quizladder.png share/icons/hicolor/256x256/apps/quizladder.png \
         share/quizladder/fonts/LiberationSans-Bold.ttf share/doc/quizladder/copyright \
         share/man/man6/quizladder.6.gz share/man/man6/quizladder-bank.6.gz; do
  [[ -f $prefix/$f ]] || fail "not installed: $f"
done
for f in quizladder quizladder-bank; do
  file -b "$prefix/games/$f" | grep -q ', stripped' || fail "the installed $f is not stripped"
done

# The installed stores are the build's as made: no question asked, no score.
while IFS= read -r -d '' f; do
  tables=$(sqlite3 "$f" "SELECT name FROM sqlite_master WHERE type = 'table'")
  if grep -qx QUESTOES <<<"$tables"; then
    (( $(sqlite3 "$f" "SELECT COUNT(*) FROM QUESTOES WHERE JA_FOI <> 'N'") == 0 )) || fail "$f holds asked marks"
  fi
  for t in PLACAR STATS STATS_GAMES; do
    if grep -qx $t <<<"$tables"; then
      (( $(sqlite3 "$f" "SELECT COUNT(*) FROM $t") == 0 )) || fail "$f holds rows in $t"
    fi
  done
done < <(find "$prefix" -iname '*.ocx' -print0)

# One version everywhere: --version, the metainfo's newest release, the manual pages.
[[ $("$prefix/games/quizladder" --version) == "quizladder $version" ]] ||
  fail "--version does not say $version"
metainfo=$(echo "$prefix"/share/metainfo/*.metainfo.xml)
[[ -f $metainfo && $(basename "$metainfo") == "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo").metainfo.xml" ]] ||
  fail "no metainfo named by its id: $metainfo"
# The metainfo with the menu entry it names; only the id's made-up domain may draw a remark.
appstreamcli validate-tree --no-net --strict --override cid-maybe-not-rdns=pedantic "$prefix" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "the metainfo does not validate"; }
grep -m1 "<release " "$metainfo" | grep -q "version=\"$version\"" || fail "the metainfo's releases do not start with $version"
for page in quizladder quizladder-bank; do
  file=$prefix/share/man/man6/$page.6.gz
  zcat "$file" | head -1 | grep -q "^\.TH .* 6 .*\"Quiz Ladder $version\"" || fail "$page.6 is not of section 6 and version $version"
  MANWIDTH=100 man --warnings -E ascii -l "$file" >"$work/$page.txt" 2>"$work/man.log" || fail "man cannot show $page.6"
  [[ ! -s $work/man.log ]] || { cat "$work/man.log"; fail "groff warns about $page.6"; }
done
# Every option and command the programs' help lists stands in their manual page.
"$prefix/games/quizladder" --help | grep -oE '^  -[-a-z]+' | while read -r option; do
  grep -qF -- "$option" "$work/quizladder.txt" || fail "quizladder.6 lacks $option"
done
"$prefix/games/quizladder-bank" --help | grep -oE '^  [a-z]+ ' | sort -u | while read -r command; do
  grep -qE "^ +$command " "$work/quizladder-bank.txt" || fail "quizladder-bank.6 lacks $command"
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

if [[ $mode == install ]]; then
  cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log"; fail "uninstall failed"; }
  left=$(cd "$work/my games" && find . | sort | tr '\n' ' ')
  [[ $left == ". ./usr ./usr/games ./usr/share ./usr/share/applications ./usr/share/applications/other.desktop " ]] ||
    fail "the uninstall left: $left"
fi
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# with_display.sh [--screen WxHxD] COMMAND [ARGS...]
# Runs COMMAND on a private virtual X server and exits with COMMAND's own status. The server
# picks a free display itself (-displayfd) and names it only once it accepts connections; it is
# stopped by its process id, whatever COMMAND did. A server that does not come up is reported and
# gives status 125, never a figure or a verdict of COMMAND's.
set -uo pipefail

screen=1024x768x24
if [[ ${1:-} == --screen ]]; then
  screen=$2
  shift 2
fi
if (($# == 0)); then
  echo "usage: $0 [--screen WxHxD] COMMAND [ARGS...]" >&2
  exit 2
fi

tmp=$(mktemp -d) || exit 125
server=
stop_server() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=
  fi
  rm -rf "$tmp"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/server.log" &
server=$!

# The display number is written once the server listens; a busy machine may take a while.
for _ in $(seq 600); do
  [[ -s $tmp/display ]] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "with_display: the X server did not start:" >&2
    cat "$tmp/server.log" >&2
    server=
    exit 125
  fi
  sleep 0.05
done
display=$(tr -dc 0-9 <"$tmp/display")
if [[ -z $display ]]; then
  echo "with_display: the X server named no display within 30 seconds" >&2
  exit 125
fi

DISPLAY=:$display "$@"
status=$?
exit "$status"

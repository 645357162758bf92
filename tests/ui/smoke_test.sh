#!/usr/bin/env bash
# Starts the real program in a real X server, shows the read-me window with
# Help, About and ends the program through File, End, as a user would with the
# keyboard. Passes when the program ends by itself with exit code 0.
# Usage: smoke_test.sh PROGRAM
set -euo pipefail

if [ -z "${ORVELLA_SMOKE_IN_X:-}" ]; then
  export ORVELLA_SMOKE_IN_X=1
  exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$@"
fi

program=$1
export QT_QPA_PLATFORM=xcb

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# Keys go to the window that has the focus; there is no window manager here
# to give it, so xdotool does.
keys_to() {
  xdotool windowfocus --sync "$1"
  shift
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.3
  done
}

main=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvella Builder 1\.0$' | head -n1)
keys_to "$main" alt+h a
timeout 20 xdotool search --sync --onlyvisible --name '^Readme$' >/dev/null
keys_to "$main" alt+f e

for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not end after File, End" >&2
  exit 1
fi
set +e
wait "$pid"
status=$?
set -e
trap - EXIT
echo "exit code $status"
[ "$status" -eq 0 ]

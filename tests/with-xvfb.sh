#!/bin/sh
# Runs one command on a private X server, so that tests run in parallel without
# sharing a display. Exits 77 (skip) when no X server can be started.
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb not installed"; exit 77; }

dir=$(mktemp -d)
# -noreset: a client disconnecting (the accessibility launcher of the
# end-to-end tests) must not reset the server while the next one connects.
# WIRESTEAD_SCREEN gives another screen size (1024x768x24) to a test of its own.
Xvfb -displayfd 3 -screen 0 "${WIRESTEAD_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  kill "$xvfb" 2>/dev/null
  cat "$dir/xvfb.log"
  rm -rf "$dir"
  exit 77
fi
DISPLAY=":$(cat "$dir/display")"
export DISPLAY
unset XAUTHORITY

"$@"
status=$?

kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$dir"
exit $status

#!/bin/sh
# Takes the README's picture: Wirestead with an example map, on a private X
# server, the Object Edit and Object List windows beside the map, one object
# selected.
#
#   scripts/screenshot.sh [picture [map [object [keys]]]]
#
# By default the picture is docs/screenshot.png of examples/harbour.wsm with
# its eighth object (7, counted from 0) selected; e.g.
#   scripts/screenshot.sh docs/screenshot-meshes.png examples/meshes.wsm 6
# The program is build/wirestead (built first if missing), or $WIRESTEAD.
set -e
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
map=${2:-examples/harbour.wsm}
pick=${3:-7}
# Keys pressed in the main window last (xdotool names), e.g. 4 for four panes.
keys=${4:-}
program=${WIRESTEAD:-build/wirestead}
[ -x "$program" ] || ./scripts/build.sh
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is needed (./scripts/install-deps.sh)"; exit 1; }
done
# The script runs again on a private X server (status 77 when none starts).
[ -n "${SCREENSHOT_ON_XVFB:-}" ] ||
  exec env SCREENSHOT_ON_XVFB=1 WIRESTEAD="$program" tests/with-xvfb.sh scripts/screenshot.sh "$out" "$map" "$pick" "$keys"

dir=$(mktemp -d)
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

# A home of its own: the picture never depends on windows placed or maps left
# unsaved by an earlier run, and a change the keys make leaves nothing behind.
HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
  "$program" "$map" >"$dir/log" 2>&1 &
app=$!

# The id of the mapped window titled $1, once it is there.
window() {
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  echo "no window $1" >&2
  cat "$dir/log" >&2
  exit 1
}

main=$(window Wirestead)
list=$(window "Object List")
edit=$(window "Object Edit")
# With no window manager every window opens at (0, 0): lay them out, the
# editor beside the map and the list, widened, below both (under the main
# window's menu bar, map and status bar).
eval "$(xdotool getwindowgeometry --shell "$main")"
main_height=$HEIGHT
xdotool windowmove --sync "$edit" 700 0 windowsize --sync "$edit" 410 "$main_height"
xdotool windowmove --sync "$list" 0 "$main_height" windowsize --sync "$list" 1110 320
# Zoom out until the whole world square shows, tilt the map for depth, and
# select the object (the harbour's pier by default) so that the editor shows
# it and the map draws it in its highlight colour.
xdotool key --window "$main" --delay 20 $(yes Page_Down | head -n 3) $(yes Up | head -n 35) \
  $(yes n | head -n "$pick") 2>/dev/null
for _ in $(seq 100); do
  grep -q "Selected id => $pick" "$dir/log" && break
  sleep 0.05
done
[ -z "$keys" ] || xdotool key --window "$main" --delay 20 $keys 2>/dev/null
sleep 0.5

mkdir -p "$(dirname "$out")"
import -window root -crop "1110x$((main_height + 320))+0+0" +repage "$out"
xdotool key --window "$main" q 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=
echo "wrote $out"

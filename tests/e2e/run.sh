#!/bin/sh
# Runs one end-to-end test of the real program on a display and a session bus
# of its own, so that tests run in parallel without meeting each other.
# Exits 77 (skip) when a tool the suite needs is missing or no X server starts.
test_file=$1
[ -n "$test_file" ] || { echo "usage: run.sh TEST.py"; exit 2; }

# Debian's own python has the accessibility bindings; one earlier on PATH may not.
python=/usr/bin/python3
for tool in Xvfb dbus-run-session xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done
[ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "python3-pyatspi not installed: skipped"; exit 77; }
[ -x "${WIRESTEAD:-}" ] || { echo "WIRESTEAD does not name the built program"; exit 1; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/wirestead-e2e-XXXXXX")
mkdir -m 700 "$dir/runtime" "$dir/home"
# A desktop user has a data folder: the recent files list is kept there.
mkdir -p "$dir/home/.local/share"

XDG_RUNTIME_DIR="$dir/runtime"
HOME="$dir/home"
GTK_MODULES=gail:atk-bridge
GSETTINGS_BACKEND=memory
E2E_WORK="$dir/work"
# The accessibility bindings warn about their own older calls on every use.
PYTHONWARNINGS=ignore::DeprecationWarning
export XDG_RUNTIME_DIR HOME GTK_MODULES GSETTINGS_BACKEND E2E_WORK PYTHONWARNINGS
# Recovery copies go to the user's data folder: the default one, under HOME.
unset NO_AT_BRIDGE DBUS_SESSION_BUS_ADDRESS XDG_DATA_HOME
mkdir "$E2E_WORK"

# The X server stops when the test ends, and the program and the
# accessibility services end with their connection to it.
"$(dirname "$0")/../with-xvfb.sh" dbus-run-session -- "$python" "$test_file"
status=$?
rm -rf "$dir"
exit $status

#!/bin/sh
# Leak check of everything that opens a window: the GUI and end-to-end tests,
# built with the sanitizers, under LeakSanitizer with whole allocation stacks,
# so that a leak shows the line of ours that made it (extra arguments go to
# ctest). Records, colours and windows the program keeps for its whole run are
# still reachable at its end and are no leaks.
set -e
cd "$(dirname "$0")/.."
LSAN_OPTIONS="fast_unwind_on_malloc=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
exec ./scripts/sanitized-test.sh -R '^(gui|e2e)\.' "$@"

#!/bin/sh
# Installs what is missing, builds, and runs every test headlessly: each test
# that needs a display starts an X server of its own. Then builds the same code
# with the sanitizers and runs every test again under them, leaks included.
# Extra arguments go to both ctest runs.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)" "$@")
./scripts/sanitized-test.sh "$@"

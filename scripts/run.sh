#!/bin/sh
# Installs what is missing, builds, and opens Wirestead on a map (the example
# map when none is given).
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
exec ./build/wirestead "${1:-examples/harbour.wsm}"

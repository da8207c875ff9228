#!/bin/sh
# Configures the project with its core-only option where pkg-config finds no
# GTK at all, and builds the core and one of its tests: the map format and
# the camera maths need nothing of the windows. $1 is cmake, $2 the project.
set -e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
PKG_CONFIG_LIBDIR=/nonexistent PKG_CONFIG_PATH= "$1" -S "$2" -B "$work" -DWIRESTEAD_CORE_ONLY=ON \
    -DCMAKE_BUILD_TYPE=Debug >/dev/null
"$1" --build "$work" -j 4 --target wirestead_core load_echo_test >/dev/null
"$work/tests/load_echo_test" >/dev/null

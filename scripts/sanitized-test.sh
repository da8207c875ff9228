#!/bin/sh
# Builds Wirestead with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the tests there with LeakSanitizer on (extra arguments
# go to ctest). Any bad access, undefined operation or leak fails its test.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWIRESTEAD_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$(nproc)"

# GLib's slice allocator hides GObjects from LeakSanitizer; plain malloc shows
# them. Fontconfig's cache, kept for the whole process, is no leak of ours.
G_SLICE=always-malloc
ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export G_SLICE ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
cd build-asan
exec ctest --output-on-failure -j "$(nproc)" "$@"

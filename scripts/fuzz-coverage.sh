#!/bin/sh
# How much of the map code the fuzz corpus reaches: runs every input of
# build-fuzz/corpus (grown by scripts/fuzz.sh) and our maps once through a
# build that counts lines, then prints the line and branch coverage of the
# tokenizer, the reader, the writer and the object table.
set -e
cd "$(dirname "$0")/.."
build=build-fuzz-coverage
[ -d build-fuzz/corpus ] || { echo "no corpus yet: run scripts/fuzz.sh first"; exit 1; }
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -DWIRESTEAD_FUZZ_COVERAGE=ON >/dev/null
cmake --build "$build" -j 4 --target map_fuzz >/dev/null
rm -f "$build"/*.profraw
LLVM_PROFILE_FILE="$build/run-%p.profraw" "$build/map_fuzz" -runs=0 \
  build-fuzz/corpus tests/fixtures examples >"$build/run.log" 2>&1
llvm-profdata merge -sparse "$build"/run-*.profraw -o "$build/corpus.profdata"
llvm-cov report "$build/map_fuzz" -instr-profile="$build/corpus.profdata" \
  src/world/tokenizer.cpp src/world/reader.cpp src/world/writer.cpp src/world/object.cpp

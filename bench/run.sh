#!/bin/sh
# Builds the benchmarks, runs them all on a private X server and prints one
# table of medians against their floors and the budget.
#
#   bench/run.sh [build folder]        (default: build-bench beside this folder)
#
# Extra options for the benchmark program (e.g. --benchmark_filter=redraw) go
# in WIRESTEAD_BENCH_ARGS. The raw figures stay in the folder printed at the end.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWIRESTEAD_SANITIZE=OFF >/dev/null
cmake --build "$build" -j4 --target wirestead_bench wirestead_load_probe >/dev/null

out=$(mktemp -d /tmp/wirestead-bench-run-XXXXXX)
export WIRESTEAD_BENCH_DIR="$out/maps"
# A map read again notes it among the recent files: in a data folder of the
# run's own, not the user's.
export XDG_DATA_HOME="$out/data"
# The solid view renders with Mesa's software renderer: two threads, as on a
# small machine.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export BENCH_BIN="$build/bench" BENCH_OUT="$out"
"$root/tests/with-xvfb.sh" sh -c '
  set -e
  "$BENCH_BIN/wirestead_bench" --benchmark_out="$BENCH_OUT/bench.json" \
      --benchmark_out_format=json --benchmark_color=false $WIRESTEAD_BENCH_ARGS 2>"$BENCH_OUT/bench.log"
  # A load is once a run: each is a process of its own. The sizes take turns,
  # so that the one-object map and the big ones meet the same load of the
  # machine and their ratio compares like with like.
  for run in 1 2 3 4 5 6 7; do
    for n in 1 1000 10000 50000; do
      "$BENCH_BIN/wirestead_load_probe" "$n" 2>>"$BENCH_OUT/load.txt"
    done
  done
'
python3 "$root/bench/table.py" "$out/bench.json" "$out/load.txt"
rm -rf "$out/maps"
echo "raw figures: $out"

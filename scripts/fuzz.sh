#!/bin/sh
# Fuzzes the map reader and writer for a bounded time (default 600 seconds):
#   ./scripts/fuzz.sh [seconds]
# Builds fuzz/ with clang in build-fuzz/, grows the corpus in build-fuzz/corpus
# from our fixtures and examples, and keeps every crash, hang or save that
# differs on a second round trip as a fixture of the regression test
# (tests/fixtures/fuzz/, or the folder named by FUZZ_FINDINGS), made as small
# as the fuzzer can make it. FUZZ_JOBS runs that many fuzzing processes.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${FUZZ_JOBS:-1}
findings=${FUZZ_FINDINGS:-tests/fixtures/fuzz}
build=build-fuzz

command -v clang++ >/dev/null 2>&1 || ./scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S fuzz -B "$build" >/dev/null
cmake --build "$build" -j 4 >/dev/null

mkdir -p "$build/corpus" "$build/artifacts" "$findings"
log="$build/fuzz-$(date +%Y%m%d-%H%M%S).log"

# Fork mode goes on after a crash, a hang or a memory blow-up, so one run
# collects every finding of its time.
echo "fuzzing for $seconds s with $jobs job(s); log in $log"
status=0
"$build/map_fuzz" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/map.dict -artifact_prefix="$build/artifacts/" \
  "$build/corpus" tests/fixtures examples >"$log" 2>&1 || status=$?

# Each new finding becomes a small fixture named after its kind and content.
new=0
for found in "$build"/artifacts/*; do
  [ -f "$found" ] || continue
  kind=$(basename "$found" | cut -d- -f1)
  case $kind in crash|timeout|oom|leak) ;; *) continue ;; esac
  small="$found.min"
  if [ ! -f "$small" ]; then
    cp "$found" "$small"
    if [ "$kind" = crash ]; then
      # The same stack, so the small input shows the same fault.
      ASAN_OPTIONS=dedup_token_length=3 "$build/map_fuzz" -minimize_crash=1 -max_total_time=60 -timeout=10 \
        -exact_artifact_path="$small" "$found" >/dev/null 2>&1 || true
      [ -s "$small" ] || cp "$found" "$small"
    fi
  fi
  name="$kind-$(sha1sum <"$small" | cut -c1-12)"
  if [ ! -f "$findings/$name" ]; then
    cp "$small" "$findings/$name"
    echo "new finding: $findings/$name"
    new=$((new + 1))
  fi
done

# The figures: runs, coverage (edges and features) and corpus of the last
# status line, and the time fuzzed.
last=$(grep -E '^#[0-9]+' "$log" | tail -1)
echo "last status: ${last:-none}"
echo "fuzzed for $seconds s; new fixtures: $new"
if [ "$status" -ne 0 ] && [ "$new" -eq 0 ]; then
  echo "the fuzzer stopped with status $status; see $log"
  exit "$status"
fi
[ "$new" -eq 0 ] || exit 1

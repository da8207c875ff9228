#!/bin/sh
# Fuzzes the map reader and writer for a bounded time (default 600 seconds):
#   ./scripts/fuzz.sh [seconds]
# Builds fuzz/ with clang in build-fuzz/, grows the corpus in build-fuzz/corpus
# from our fixtures and examples, and keeps every crash, hang or save that
# differs on a second round trip as a fixture of the regression test
# (tests/fixtures/fuzz/, or the folder named by FUZZ_FINDINGS), made as small
# as the fuzzer can make it. After a finding the fuzzer starts again with the
# time left, up to FUZZ_MAX_FINDINGS (default 10) findings. Ends with status 1
# when it found something.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-600}
findings=${FUZZ_FINDINGS:-tests/fixtures/fuzz}
max_findings=${FUZZ_MAX_FINDINGS:-10}
build=build-fuzz

command -v clang++ >/dev/null 2>&1 || ./scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S fuzz -B "$build" >/dev/null
cmake --build "$build" -j 4 >/dev/null

# The seeds are our maps; the findings are left out, since one that still
# fails would stop every run at its start.
rm -rf "$build/seeds"
mkdir -p "$build/seeds" "$build/corpus" "$build/artifacts" "$build/logs" "$findings"
cp tests/fixtures/*.wsm examples/*.wsm "$build/seeds/"

# The target's temporary files, in memory when there is a place for them;
# a run that stops at a finding leaves its own behind.
WIRESTEAD_FUZZ_WORK=$(mktemp -d /dev/shm/wirestead-fuzz-XXXXXX 2>/dev/null || mktemp -d)
export WIRESTEAD_FUZZ_WORK
trap 'rm -rf "$WIRESTEAD_FUZZ_WORK"' EXIT
trap 'exit 130' INT TERM

stamp=$(date +%Y%m%d-%H%M%S)
start=$(date +%s)
runs=0
found=0
execs=0
while :; do
  left=$((start + seconds - $(date +%s)))
  [ "$left" -gt 0 ] && [ "$found" -lt "$max_findings" ] || break
  runs=$((runs + 1))
  log="$build/logs/$stamp-$runs.log"
  rm -f "$build"/artifacts/*
  status=0
  "$build/map_fuzz" -max_total_time="$left" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict=fuzz/map.dict -artifact_prefix="$build/artifacts/" \
    "$build/corpus" "$build/seeds" >"$log" 2>&1 || status=$?
  n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  execs=$((execs + ${n:-0}))
  artifact=$(ls "$build"/artifacts/* 2>/dev/null | head -1)
  if [ -z "$artifact" ]; then
    [ "$status" -eq 0 ] || { echo "the fuzzer stopped with status $status; see $log"; exit "$status"; }
    continue
  fi

  # One finding: make it small (a crash keeps its stack), keep it, and take
  # it out of the corpus so that the next run does not start on it.
  kind=$(basename "$artifact" | cut -d- -f1)
  rm -f "$build/corpus/$(basename "$artifact" | cut -d- -f2)"
  small="$build/artifacts/small"
  cp "$artifact" "$small"
  if [ "$kind" = crash ]; then
    ASAN_OPTIONS=dedup_token_length=3 "$build/map_fuzz" -minimize_crash=1 -max_total_time=30 \
      -timeout=10 -exact_artifact_path="$small" "$artifact" >/dev/null 2>&1 || true
    [ -s "$small" ] || cp "$artifact" "$small"
  fi
  name="$kind-$(sha1sum <"$small" | cut -c1-12)"
  what=$(grep -a -m1 -E '^map_fuzz: |^==[0-9]+==ERROR|^SUMMARY' "$log" || echo "$kind")
  if [ ! -f "$findings/$name" ]; then
    cp "$small" "$findings/$name"
    found=$((found + 1))
    echo "finding $findings/$name: $what"
  fi
done

# The figures: executions, time, and the coverage of the last status line
# (cov: edges of the map code reached, ft: features, corp: inputs kept).
last=$(grep -a -h -E '^#[0-9]+' "$build"/logs/"$stamp"-*.log 2>/dev/null | tail -1 |
  sed -n 's/.*\(cov: [0-9]* ft: [0-9]* corp: [0-9]*\).*/\1/p')
echo "fuzzed $(( $(date +%s) - start )) s in $runs run(s): $execs executions, $last, $found new finding(s)"
[ "$found" -eq 0 ]

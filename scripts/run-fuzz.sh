#!/usr/bin/env bash
# Runs each fuzz target for a set time from the committed seeds; fails on any crash, leak or undefined behaviour.
# usage: run-fuzz.sh BUILD_DIR SECONDS [JOBS]   (JOBS targets run side by side; default 1)
set -euo pipefail
build=$1 seconds=$2 jobs=${3:-1}
here=$(cd "$(dirname "$0")/.." && pwd)
work="$build/fuzz-work"
mkdir -p "$work"
run() {
  local t=$1
  # New finds go to a working corpus beside the build; the committed seeds stay as they are.
  mkdir -p "$work/corpus-$t" "$work/artifacts-$t"
  # Short allocation stacks and a smaller quarantine: a board build allocates a great deal, and the sanitizer's
  # bookkeeping of it would otherwise cost more than the build (reports still carry the full crash stack).
  ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=4:quarantine_size_mb=32} \
  "$build/tests/fuzz/tessera_fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts-$t/" "$work/corpus-$t" "$here/tests/fuzz/corpus/$t" >"$work/$t.log" 2>&1
}
status=0
pids=()
names=()
for t in level slot settings; do
  run "$t" &
  pids+=($!)
  names+=("$t")
  if (( ${#pids[@]} >= jobs )); then
    wait "${pids[0]}" || { echo "fuzz $t: FAILED (see $work/${names[0]}.log)"; status=1; }
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "fuzz ${names[$i]}: FAILED (see $work/${names[$i]}.log)"; status=1; }
done
for t in level slot settings; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$t.log" | tail -1)
  found=$(find "$work/artifacts-$t" -type f | wc -l)
  echo "fuzz $t: ${runs:-?} runs, ${speed:-?}/s, ${found} findings"
  if (( found > 0 )) || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$work/$t.log"; then
    grep -m 5 -E 'ERROR:|runtime error:|SUMMARY' "$work/$t.log" || true
    status=1
  fi
done
exit $status

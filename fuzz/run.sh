#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each one for the given number
# of seconds, at most QOR_FUZZ_JOBS (default 3) at a time. Each target's corpus starts from
# the fixtures named on its "// seeds:" line (paths under tests/fixtures) and grows in
# build-fuzz/corpus/<target>/; findings land in build-fuzz/findings/<target>/ and every run's
# log (with its executions) in build-fuzz/logs/<target>.log.
# Usage: fuzz/run.sh <seconds> [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh <seconds> [target ...]}
shift
jobs=${QOR_FUZZ_JOBS:-3}

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQOR_FUZZ=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

run_one() {
  local target=$1
  local corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings" build-fuzz/logs
  local seeds
  seeds=$(sed -n 's|^// seeds: *||p' "fuzz/$target.cpp" | head -1)
  for pattern in $seeds; do
    for f in tests/fixtures/$pattern; do
      [ -f "$f" ] && cp "$f" "$corpus/seed-$(echo "$f" | tr '/ ' '__')"
    done
  done
  local rc=0
  # The scratch folders live in memory where it can: every save syncs to disk.
  TMPDIR=$(if [ -d /dev/shm ] && [ -w /dev/shm ]; then echo /dev/shm; else echo "${TMPDIR:-/tmp}"; fi) \
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "build-fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"build-fuzz/logs/$target.log" 2>&1 || rc=$?
  local execs
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/logs/$target.log")
  echo "$target: exit $rc, ${execs:-?} executions"
  return $rc
}

status=0
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status

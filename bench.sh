#!/usr/bin/env bash
# Build Release with the benchmarks and run each; every one prints its figure, the reference
# tool's figure from the same run and their ratio where there is one. Never part of CI.
# The machine's load is printed before each benchmark. QOR_BENCH_CPUS pins the benchmarks to
# the given cores (taskset's list, e.g. QOR_BENCH_CPUS=2,3 ./bench.sh).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
missing=()
for p in hunspell hunspell-en-ca unrtf pandoc xvfb xauth libxtst-dev dbus-daemon libarchive-tools; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing ${missing[*]} (waiting up to 5 minutes while another package manager holds the lock)." >&2
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${missing[@]}" >/dev/null
fi
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQOR_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)"
pin=()
if [ -n "${QOR_BENCH_CPUS:-}" ]; then
  pin=(taskset -c "$QOR_BENCH_CPUS")
  echo "pinned to cores $QOR_BENCH_CPUS"
fi
load() { echo "load (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"; }
# Only the benchmark programs: the build folder also holds their *_autogen folders. Programs
# that take their input from a script run from it.
for b in build-bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  [ -e "bench/${b#build-bench/bench_}.sh" ] && continue
  echo "== ${b#build-bench/bench_}"
  load
  "${pin[@]}" "$b"
done
for s in bench/*.sh; do
  echo "== $(basename "$s" .sh)"
  load
  "${pin[@]}" "$s"
done

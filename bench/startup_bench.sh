#!/usr/bin/env bash
# Start-up of the program folder's quorlane against a bare Qt window with a menu bar and a
# label, both under the same X server (Xvfb), timed in alternating runs of the same run.
# Needs the Debian package xvfb. Usage: bench/startup_bench.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQOR_BENCH=ON >/dev/null
cmake --build build-bench -j4 --target bench_startup_bench >/dev/null
# The programs use the X server; nothing here should pick another platform.
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" \
  build-bench/bench_startup_bench build-bench/program/quorlane build-bench/startup_anchor \
  build-bench/libfirstwindow.so "$runs"

#!/usr/bin/env bash
# Start-up of the program folder's quorlane against a bare Qt window with a menu bar and a
# label, both under the same X server (Xvfb) and session bus, timed in alternating runs of the
# same run. Needs the Debian packages xvfb and dbus-daemon. Usage: bench/startup_bench.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQOR_BENCH=ON >/dev/null
cmake --build build-bench -j4 --target bench_startup_bench >/dev/null
# The programs use the X server; nothing here should pick another platform.
unset QT_QPA_PLATFORM
# As on a desktop, a session bus is there for the programs to join, and the X server keeps its
# state between them (a desktop always has clients): without a bus each start would launch one
# and wait for it, and a server left without clients resets and makes the next start wait.
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  build-bench/bench_startup_bench build-bench/program/quorlane build-bench/startup_anchor \
  build-bench/libfirstwindow.so "$runs"

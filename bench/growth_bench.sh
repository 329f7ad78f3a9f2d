#!/usr/bin/env bash
# How the work grows with the class, its windows shown on an X server (Xvfb) as on a teacher's desktop.
# Needs the Debian packages xvfb and xauth. Usage: bench/growth_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQOR_BENCH=ON >/dev/null
cmake --build build-bench -j4 --target bench_growth_bench >/dev/null
# The window on the X server; nothing here should pick another platform.
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench_growth_bench

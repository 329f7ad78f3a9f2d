#!/bin/sh
# Builds the program in Release and runs every benchmark; each prints its own figures.
set -e
cd "$(dirname "$0")"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQOR_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)"
for b in build-bench/*_bench; do
  echo "== $(basename "$b")"
  "$b"
done

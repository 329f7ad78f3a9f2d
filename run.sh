#!/usr/bin/env bash
# Build the program (Release) into build/ and start it from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
exec build/Quorlane/quorlane "$@"

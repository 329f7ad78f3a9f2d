#!/usr/bin/env bash
# Build with sanitizers into build-test/ and run every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/start-cups.sh
# Ninja schedules the whole build at once; a folder made earlier keeps its generator.
gen=()
if [ ! -f build-test/CMakeCache.txt ] && command -v ninja >/dev/null; then gen=(-G Ninja); fi
cmake "${gen[@]}" -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQOR_TESTS=ON -DQOR_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
# Every source and test file compiles alone, as the unity build does not show.
./scripts/check-includes.sh build-test
cd build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
# Undefined behaviour fails the test that meets it, as a memory error does.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
# ctest names a skipped test without the reason its output gives (gtest's line after "Skipped").
awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 }
     reason == "next" { reason = $0 }
     /: Skipped$/ { reason = "next" }
     /^Skip regular expression found/ { print "Skipped " name ": " reason }
     /^"[^"]*" end time:/ { reason = "" }' Testing/Temporary/LastTest.log
exit $status

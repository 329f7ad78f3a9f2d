#!/usr/bin/env bash
# Build the program (Release) into build/, install its program folder (~/Quorlane unless the
# build folder was configured with another CMAKE_INSTALL_PREFIX, which gets the system layout)
# and start the installed program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
cmake --install build
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' build/CMakeCache.txt)
# The home folder gets the program folder ~/Quorlane, any other prefix the system layout.
if [ "$(realpath -m "$prefix")" = "$(realpath -m "$HOME")" ]; then
  exec "$prefix/Quorlane/quorlane" "$@"
fi
exec "$prefix/bin/quorlane" "$@"

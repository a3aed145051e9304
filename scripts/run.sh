#!/usr/bin/env bash
# Installs what is missing, builds the app and only what it needs, and starts it. Arguments go
# to the app (for instance --size 1024x683 or --fullscreen; --help lists them all).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --app
# A build folder made here builds no tests or benchmarks; one that test.sh made keeps them.
if [ ! -f build/CMakeCache.txt ]; then
  echo "Configuring the build in build/ (the app only)..."
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTT_BUILD_TESTS=OFF \
    -DTT_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target tidytown
exec build/app/tidytown "$@"

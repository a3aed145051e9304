#!/usr/bin/env bash
# Installs what is missing, builds the app, and starts it. Arguments go to the app
# (for instance --size 1024x683 or --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --app
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec build/app/tidytown "$@"

#!/usr/bin/env bash
# Installs what is missing, builds everything (the app, its tests, the benchmarks), and runs the
# whole test suite.
#   scripts/test.sh              normal build (build/)
#   scripts/test.sh --sanitize   address and undefined-behaviour sanitizers (build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTT_BUILD_TESTS=ON -DTT_BUILD_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DTT_SANITIZE=ON -DTT_BUILD_TESTS=ON -DTT_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  export LSAN_OPTIONS="exitcode=23:suppressions=$PWD/scripts/lsan.supp"
fi
export SDL_AUDIODRIVER=dummy
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 600

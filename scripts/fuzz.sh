#!/usr/bin/env bash
# Builds the package fuzz target with clang and libFuzzer (address and undefined-behaviour
# sanitizers on) in its own build folder and runs it, 60 seconds unless told otherwise:
#   scripts/fuzz.sh [seconds]
# Crashes, leaks and hangs end the run with a non-zero status and leave the input that caused
# them in the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TT_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTT_FUZZ=ON -DTT_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" --target fuzz_package sample_package

# Seeds: the sample package's source texts and its package file.
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
cp "$root"/tests/package/sample/*.txt "$corpus"/
cp "$build/tests/package/sample.pack" "$corpus"/

cd "$build"
./tests/package/fuzz_package -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -dict="$root/tests/package/fuzz_package.dict" -print_final_stats=1 "$corpus"

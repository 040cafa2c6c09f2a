#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build="${QV_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
# Every reader of outside input under libFuzzer and the sanitizers, briefly (skipped without clang).
QV_BUILD_DIR="$build" bash tools/fuzz.sh

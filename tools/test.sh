#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# Layers look only down: every include that reaches up a layer fails the run before anything builds.
python3 tools/check_includes.py
build="${QV_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja
cmake --build "$build" --parallel "$(nproc)"
# The scripts run once, below, through their own runner rather than as ctest entries.
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --exclude-regex '^script_'
# The game end to end: the main road and every flow script, each on a fresh server.
bash tools/run_scripts.sh "$build/quarvel"
# The same tests in one process and a shuffled order: no test may lean on another's leftovers.
# The seed is printed so that a failing order can be run again.
seed="${QV_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}"
for layer in platform foundation engine game model view app; do
    echo "qvtests_$layer in one process, shuffled with seed $seed"
    "$build/qvtests_$layer" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
done
# Every reader of outside input under libFuzzer and the sanitizers, briefly (skipped without clang).
QV_BUILD_DIR="$build" bash tools/fuzz.sh

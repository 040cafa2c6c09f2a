#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test, printing one line per
# stage; a stage that fails prints its failure and ends the run with 1.
#
#   QV_BUILD_DIR     the build folder (default: build)
#   QV_JOBS          parallel jobs of the build and the tests (default: the CPUs, nproc)
#   QV_SHUFFLE_SEED  the seed of the shuffled runs (default: a fresh one, printed); the
#                    same seed plays the same order again
#
# The stages: the packages, the layers' includes, the build, every test in a process of
# its own (ctest), the game end to end (the scripts), each test binary once more in one
# process in a shuffled order, all binaries at once, and the fuzz targets.
# Every stage's whole output is kept in $QV_BUILD_DIR/test-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QV_BUILD_DIR:-build}"
jobs="${QV_JOBS:-$(nproc)}"
logs="$build/test-logs"
mkdir -p "$logs"

# stage NAME LOG COMMAND...: runs the command with its output in the log; on failure
# prints the log's last lines (or the lines the stage's own report picks) and stops.
started=$(date +%s)
since() { echo "$(($(date +%s) - $1)) s"; }
fail() {   # fail NAME LOG [PATTERN]: the stage's failure, shown, then the end of the run
    local name="$1" log="$2" pattern="${3:-}"
    echo "$name: FAILED (whole log: $log)"
    if [ -n "$pattern" ] && grep -qE "$pattern" "$log"; then
        grep -E -B2 -A40 "$pattern" "$log" | head -n 200
    else
        tail -n 60 "$log"
    fi
    exit 1
}

bash tools/setup.sh > "$logs/setup.log" 2>&1 || fail setup "$logs/setup.log"
echo "setup: every package is installed"

python3 tools/check_includes.py > "$logs/layers.log" 2>&1 || fail layers "$logs/layers.log"
echo "layers: $(tail -n 1 "$logs/layers.log" | sed 's/^check_includes: //')"

t=$(date +%s)
{ cmake -S . -B "$build" -G Ninja && cmake --build "$build" --parallel "$jobs"; } > "$logs/build.log" 2>&1 ||
    fail build "$logs/build.log" '(error|FAILED):'
echo "build: done in $(since "$t")"

# The scripts run once, below, through their own runner rather than as ctest entries.
t=$(date +%s)
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --exclude-regex '^script_' --no-tests=error \
    > "$logs/ctest.log" 2>&1 || fail ctest "$logs/ctest.log" '(\*\*\*Failed|\*\*\*Timeout|Failed  |Exception)'
echo "ctest: $(grep -E 'tests passed' "$logs/ctest.log" | tail -n 1) in $(since "$t")"

# The game end to end: the main road and every flow script, each on a fresh server.
t=$(date +%s)
bash tools/run_scripts.sh "$build/quarvel" > "$logs/scripts.log" 2>&1 || fail scripts "$logs/scripts.log" 'run_scripts:'
echo "scripts: $(tail -n 1 "$logs/scripts.log" | sed 's/^run_scripts: //')"

# Each test binary in one process, shuffled, all at once: no test may lean on another's
# leftovers. A failing order plays again with the same seed (QV_SHUFFLE_SEED=N), or one
# binary alone: build/qvtests_<layer> --gtest_shuffle --gtest_random_seed=N.
seed="${QV_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}"
t=$(date +%s)
pids=()
binaries=()
for binary in "$build"/qvtests_*; do
    [ -x "$binary" ] || continue
    name="$(basename "$binary")"
    binaries+=("$name")
    "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 > "$logs/$name.shuffled.log" 2>&1 &
    pids+=($!)
done
if [ ${#binaries[@]} -eq 0 ]; then
    echo "shuffled: FAILED: no qvtests_* binary in $build"
    exit 1
fi
failed=""
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed="$failed ${binaries[$i]}"
done
if [ -n "$failed" ]; then
    for name in $failed; do
        echo "shuffled: $name FAILED with seed $seed (log: $logs/$name.shuffled.log)"
        grep -E -B40 '^\[  FAILED  \]' "$logs/$name.shuffled.log" | head -n 200
    done
    exit 1
fi
total=0
for name in "${binaries[@]}"; do
    n="$(sed -n 's/^\[==========\] \([0-9]*\) tests from .*/\1/p' "$logs/$name.shuffled.log" | tail -n 1)"
    total=$((total + ${n:-0}))
done
echo "shuffled: ${#binaries[@]} binaries, each in one process, seed $seed: $total tests passed in $(since "$t")"

# Every reader of outside input under libFuzzer and the sanitizers, briefly (skipped without clang).
QV_BUILD_DIR="$build" QV_JOBS="$jobs" bash tools/fuzz.sh > "$logs/fuzz.log" 2>&1 || fail fuzz "$logs/fuzz.log" 'FINDING|error:'
echo "fuzz: $(grep -cE 'no finding' "$logs/fuzz.log") targets, no finding$(grep -q SKIPPED "$logs/fuzz.log" && echo ' (SKIPPED: no clang)' || true)"

echo "all tests passed in $(since "$started")"

#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and runs it headless.
# Arguments are passed to the launcher (see README.md); by default it runs 10 virtual seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build="${QV_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja
cmake --build "$build" --parallel "$(nproc)" --target quarvel
if [ $# -eq 0 ]; then set -- --seconds 10; fi
exec "$build/quarvel" "$@"

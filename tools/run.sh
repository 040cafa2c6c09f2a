#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and runs it headless against the loopback game
# server (started here on a free 127.0.0.1 port, stopped at the end), unless --server
# names another. Arguments go to the launcher (see docs/launcher.md); with none it plays
# the main road script. QV_BUILD_DIR names the build folder (build), QV_JOBS the compile
# jobs (one per core).
set -euo pipefail
# The options that name files and folders are taken from the caller's folder, as any
# command's are; the rest of this script runs from the repository's root.
caller="$(pwd)"
arguments=()
while [ $# -gt 0 ]; do
  case "$1" in
    --script|--writable|--assets|--hash-log)
      if [ $# -ge 2 ]; then
        value="$2"
        case "$value" in /*) ;; *) value="$caller/$value" ;; esac
        arguments+=("$1" "$value")
        shift 2
        continue
      fi
      ;;
  esac
  arguments+=("$1")
  shift
done
set -- ${arguments[@]+"${arguments[@]}"}
cd "$(dirname "$0")/.."
bash tools/setup.sh
build="${QV_BUILD_DIR:-build}"
# QV_JOBS compile jobs at once; by default one per core.
jobs="${QV_JOBS:-$(nproc)}"
case "$jobs" in
  ''|*[!0-9]*|0) echo "run.sh: QV_JOBS must be a whole number of jobs above 0, not '$jobs'" >&2; exit 2 ;;
esac
cmake -S . -B "$build" -G Ninja
# Only what a run needs: the launcher and the data files the build writes (the battle
# data, the item pictures); the tests and benchmarks are built by tools/test.sh.
cmake --build "$build" --parallel "$jobs" --target quarvel qvbattledata qv_item_images
# With no arguments the run plays the main road (tests/scripts/main_road.txt); a
# "--script FILE" plays another script. Either way on a fresh server and writable folder,
# printing each step and a summary.
if [ $# -eq 0 ]; then set -- --script tests/scripts/main_road.txt; fi
case " $* " in
  *" --script "*)
    script=""
    rest=()
    while [ $# -gt 0 ]; do
      if [ "$1" = "--script" ] && [ $# -ge 2 ]; then script="$2"; shift 2; continue; fi
      rest+=("$1")
      shift
    done
    hashlog="$(mktemp)"
    trap 'rm -f "$hashlog"' EXIT
    bash tools/run_script.sh "$build/quarvel" "$script" --hash-log "$hashlog" "${rest[@]}"
    exit $?
    ;;
esac

# The signing value and the statistics salt are settings; the loopback server and this run share the test value
# unless the environment names another.
export QV_SERVER_HASH="${QV_SERVER_HASH:-qv-test-signing-value-0000000000}"
export QV_STATS_SALT="${QV_STATS_SALT:-qv-test-salt}"

server_pid=""
cleanup() { if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
case " $* " in
  *" --server "*) ;;
  *)
    portfile="$(mktemp)"
    python3 tools/loopback_server.py --port 0 >"$portfile" 2>/dev/null &
    server_pid=$!
    port=""
    for _ in $(seq 1 100); do
      port="$(sed -n 's/^LOOPBACK_PORT \([0-9]*\)$/\1/p' "$portfile" | head -n 1)"
      [ -n "$port" ] && break
      sleep 0.1
    done
    rm -f "$portfile"
    if [ -z "$port" ]; then echo "the loopback game server did not start" >&2; exit 1; fi
    echo "loopback game server on 127.0.0.1:$port"
    set -- "$@" --server "http://127.0.0.1:$port"
    ;;
esac
"$build/quarvel" "$@"

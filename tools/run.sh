#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and runs it headless against the loopback game
# server (started here on a free 127.0.0.1 port, stopped at the end), unless --server
# names another. Arguments go to the launcher (see README.md); with none it plays the
# main road script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build="${QV_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja
cmake --build "$build" --parallel "$(nproc)"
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

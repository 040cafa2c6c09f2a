#!/usr/bin/env bash
# Plays a launcher script against a fresh loopback server on a fresh writable folder:
#   tools/run_script.sh LAUNCHER SCRIPT [more launcher options]
# Prints the script's steps (QV_SCRIPT_LOG=all: the whole game log) and exits with the
# launcher's code: 0 when every event of the script held.
set -u
launcher="$1"
script="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
# The server and the game share a signing value made for this run alone.
if [ -z "${QV_SERVER_HASH:-}" ]; then
    QV_SERVER_HASH="$(python3 -c 'import secrets; print(secrets.token_hex(16))')"
    export QV_SERVER_HASH
fi
# The statistics page's salt is a setting too; the test value unless the environment names one.
export QV_STATS_SALT="${QV_STATS_SALT:-qv-test-salt}"
python3 "$here/loopback_server.py" >"$work/server.out" 2>"$work/server.err" &
server=$!
finish() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
port=""
for _ in $(seq 1 100); do
    port="$(sed -n 's/^LOOPBACK_PORT \([0-9]*\)$/\1/p' "$work/server.out" | head -n 1)"
    [ -n "$port" ] && break
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "run_script: the loopback server did not start" >&2
    cat "$work/server.err" >&2
    exit 3
fi
# The social network's profile query and web dialogs go to the server's fakes.
export QV_GRAPH_HOST="http://127.0.0.1:$port" QV_FACEBOOK_HOST="http://127.0.0.1:$port"
pattern="^script:|quarvel:"
[ "${QV_SCRIPT_LOG:-}" = "all" ] && pattern=""
"$launcher" --server "http://127.0.0.1:$port" --writable "$work/writable/" --script "$script" "$@" 2>&1 |
    grep -E "$pattern"
exit "${PIPESTATUS[0]}"

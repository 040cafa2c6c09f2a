#!/usr/bin/env bash
# Plays the game end to end from scripts: the main road, then every other script of
# tests/scripts/ (the numbered flows in their order), each on a fresh writable folder
# against a fresh loopback server (tools/run_script.sh):
#   tools/run_scripts.sh LAUNCHER [SCRIPT...]
# Each script ends with its steps passed of its steps, the requests the server saw by
# mod/act and the frame costs against the 25 ms frame; the suite ends with its wall time.
# The first failed line ends the run with 1, naming the script and the line
# (QV_SCRIPT_LOG=all: the failed script's whole game log is printed too).
set -u
launcher="${1:?usage: tools/run_scripts.sh LAUNCHER [SCRIPT...]}"
shift
here="$(cd "$(dirname "$0")" && pwd)"
scripts_dir="$(cd "$here/../tests/scripts" && pwd)"
if [ "$#" -gt 0 ]; then
    scripts=("$@")
else
    scripts=("$scripts_dir/main_road.txt")
    for script in "$scripts_dir"/*.txt; do
        [ "$(basename "$script")" = "main_road.txt" ] || scripts+=("$script")
    done
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
started=$(date +%s%N)
# The wall time since the start, in seconds with tenths.
wall() {
    local tenths=$((($(date +%s%N) - started) / 100000000))
    echo "$((tenths / 10)).$((tenths % 10))"
}
played=0
for script in "${scripts[@]}"; do
    name="$(basename "$script" .txt)"
    QV_SCRIPT_LOG="${QV_SCRIPT_LOG:-}" bash "$here/run_script.sh" "$launcher" "$script" >"$log" 2>&1
    code=$?
    summary="$(sed -n 's/^script: \([0-9]* of [0-9]* steps passed\).*/\1/p' "$log" | tail -n 1)"
    requests="$(sed -n 's/^script: requests seen: //p' "$log" | tail -n 1)"
    costs="$(sed -n 's/^quarvel: frame cost in all modes: //p' "$log" | tail -n 1)"
    echo "$name: ${summary:-no steps ran}"
    echo "$name: requests seen: ${requests:-unknown}"
    echo "$name: frame cost: ${costs:-no frames}"
    if [ "$code" -ne 0 ]; then
        failure="$(sed -n 's/^script: \(line [0-9]*: .*\)/\1/p' "$log" | grep -v ': ok$' | head -n 1)"
        [ -z "$failure" ] && failure="$(grep -E '^(quarvel|run_script): ' "$log" | tail -n 1)"
        [ "${QV_SCRIPT_LOG:-}" = "all" ] && cat "$log"
        echo "run_scripts: $name.txt failed: ${failure:-the launcher exited with $code}" >&2
        echo "run_scripts: $played of ${#scripts[@]} scripts passed in $(wall) s" >&2
        exit 1
    fi
    played=$((played + 1))
done
echo "run_scripts: $played of ${#scripts[@]} scripts passed in $(wall) s"

#!/usr/bin/env bash
# The replay sweep by hand: the seeded battles of the test sweep over any number of seeds,
# each recorded and replayed at 1x, 2x and 4x and compared frame by frame with the battle's
# full state hash (tools/replaysweep, built as qvreplaysweep), in shards side by side.
#
#   bash tools/replay_sweep.sh [--build DIR] [--first N] [--seeds N] [--jobs N] [--compare DIR]
#
# --build DIR    the build to run (default build); --first N the first seed (1); --seeds N
#                how many (500); --jobs N shards run at once (4).
# --compare DIR  also runs the same seeds with the build in DIR (a clang build, say) and
#                compares the two builds' hash sequences, seed by seed and run by run.
# Prints each seed that parted with its report, and a summary; exits with 1 when a seed
# parted or the builds' hashes differ.
set -u
build="build"
first=1
seeds=500
jobs=4
compare=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --first) first="$2"; shift 2 ;;
        --seeds) seeds="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --compare) compare="$2"; shift 2 ;;
        *) echo "replay_sweep: unknown option $1" >&2; exit 2 ;;
    esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs the seeds with one build into work/NAME.*: the seeds split into jobs shards.
sweep() {
    local dir="$1" name="$2"
    local tool="$dir/qvreplaysweep"
    if [ ! -x "$tool" ]; then echo "replay_sweep: no $tool (build the qvreplaysweep target)" >&2; exit 2; fi
    local per=$(( (seeds + jobs - 1) / jobs ))
    local pids=()
    for ((j = 0; j < jobs; ++j)); do
        local from=$(( first + j * per ))
        local count=$(( per ))
        if [ $(( from + count )) -gt $(( first + seeds )) ]; then count=$(( first + seeds - from )); fi
        [ "$count" -le 0 ] && continue
        "$tool" "$from" "$count" --hashes "$work/$name.hashes.$j" >"$work/$name.out.$j" 2>"$work/$name.err.$j" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid"; done
    cat "$work/$name".out.* | grep -v "^qvreplaysweep:" >"$work/$name.out"
    cat "$work/$name".hashes.* | sort -n -k2 >"$work/$name.hashes"
}

start=$(date +%s)
sweep "$build" first
status=0
parted=$(grep -c ' PARTED ' "$work/first.out")
played=$(grep -c '^seed ' "$work/first.out")
# A shard that died plays fewer seeds than it was given: that fails the sweep too.
if [ "$played" -ne "$seeds" ]; then
    echo "replay_sweep: only $played of $seeds seeds played; the shards' errors:"
    cat "$work"/first.err.* | grep -v 'cannot read image' | tail -n 20
    status=1
fi
if [ "$parted" -gt 0 ]; then
    awk '/ PARTED /{show=1; print; next} /^seed /{show=0} show' "$work/first.out"
    status=1
fi
retreats=$(grep -c ' retreat 1 ' "$work/first.out")
short=$(grep -c ' short-of-power 1 ' "$work/first.out")
walked=$(grep -c ' walked-in 1 ' "$work/first.out")
held=$(grep '^seed ' "$work/first.out" | grep -vc ' held-back 0 ' || true)
long=$(awk '$9 > 255 {n++} END {print n + 0}' "$work/first.out")
starred=$(awk '$(NF-3) > 0 {n++} END {print n + 0}' "$work/first.out")
echo "replay_sweep: $played seeds from $first with $build: $parted parted at some speed" \
     "(with a retreat $retreats, short of power $short, walked in $walked, squads deployed later $held," \
     "a frame over 255 ms $long, stars won $starred) in $(( $(date +%s) - start )) s"
if [ -n "$compare" ]; then
    sweep "$compare" second
    if cmp -s "$work/first.hashes" "$work/second.hashes"; then
        echo "replay_sweep: $build and $compare hash the same $(wc -l <"$work/first.hashes") runs alike, frame for frame"
    else
        echo "replay_sweep: $build and $compare hash these runs apart:"
        diff "$work/first.hashes" "$work/second.hashes" | head -40
        status=1
    fi
fi
exit $status

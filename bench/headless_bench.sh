#!/bin/bash
# The whole program, headless, on the demo compound and levels 1 to 4: how fast a long fight runs
# and how quickly and in how much memory a level starts. For each program given (a build folder
# or the program itself; the first is the one measured, the others are shown beside it, for
# example a build of the previous version), in interleaved rounds so that a busy machine affects
# them alike, it prints the medians:
#   fight game s per wall s scene=1: 1190 (build) 702 (other)
#     30 000 frames of 0.02 s (ten minutes of game time) of bench/data/firefight.txt, the
#     player's soldier and every enemy given 100 000 hit points so that nobody falls and the
#     fight goes on; the whole process, from start to exit
#   fight game s per cpu s scene=1: 1250 (build) 740 (other)
#     the same against the process's processor time (user and system), which a machine busy
#     with other work inflates less than the wall time
#   load ms scene=1: 31.2 (build) 80.4 (other), floor --version 16.1
#     the process started on the level for one frame, against the program printing its version
#   peak MiB scene=1: 22.1 (build) 36.8 (other)
#     the largest resident size of that one-frame run
# Usage: headless_bench.sh [PROGRAM_OR_BUILD_DIR]... (default: build/)
# Environment: FIGHT_ROUNDS (default 3), LOAD_ROUNDS (default 7), SCENES (default "Demo_Scen 1 2 3 4").
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fight_rounds=${FIGHT_ROUNDS:-3}
load_rounds=${LOAD_ROUNDS:-7}
scenes=${SCENES:-"Demo_Scen 1 2 3 4"}
frames=30000
frame_time=0.02
script="$source_dir/bench/data/firefight.txt"

programs=()
for given in "${@:-$source_dir/build}"; do
    if [ -d "$given" ]; then given="$given/tarvolin"; fi
    if [ ! -x "$given" ]; then
        echo "no program at $given" >&2
        exit 1
    fi
    programs+=("$(cd "$(dirname "$given")" && pwd)/$(basename "$given")")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# The --set options that keep every soldier of a scene alive, read from a one-frame dump.
keepers() {
    local program=$1 scene=$2
    "$program" --headless --scene "$scene" --dt "$frame_time" --frames 1 \
        --settings-dir "$work/settings" --dump "$work/start.json" >/dev/null 2>&1
    python3 "$source_dir/bench/keep_alive.py" "$work/start.json"
}

# Runs a command; appends "WALL_SECONDS PEAK_KIB CPU_SECONDS" to the file $1.
measure() {
    local into=$1
    shift
    local start end
    start=$(date +%s%N)
    if ! /usr/bin/time -f "%M %U %S" -o "$work/time" "$@" >"$work/out.log" 2>&1; then
        echo "failed: $*" >&2
        tail -5 "$work/out.log" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(cat "$work/time")" | awk '{ print $1 / 1e6, $2, $3 + $4 }' >>"$into"
}

median() {  # column $2 of file $1
    sort -g -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The --set options that keep everyone of a scene alive, one file per scene and program.
for p in "${!programs[@]}"; do
    for scene in $scenes; do
        keepers "${programs[$p]}" "$scene" >"$work/keep-$p-$scene"
    done
done

for round in $(seq "$fight_rounds"); do
    for scene in $scenes; do
        for p in "${!programs[@]}"; do
            mapfile -t keep <"$work/keep-$p-$scene"
            measure "$work/fight-$scene-$p" "${programs[$p]}" --headless --scene "$scene" \
                --dt "$frame_time" --frames "$frames" --seed 1 --input "$script" \
                --settings-dir "$work/settings" "${keep[@]}"
        done
    done
done

for round in $(seq "$load_rounds"); do
    for p in "${!programs[@]}"; do
        measure "$work/version-$p" "${programs[$p]}" --version
        for scene in $scenes; do
            measure "$work/load-$scene-$p" "${programs[$p]}" --headless --scene "$scene" \
                --dt "$frame_time" --frames 1 --settings-dir "$work/settings"
        done
    done
done

# One figure per program on a line: the first program's, then the others' in parentheses.
line() {
    local label=$1 kind=$2 column=$3 scale=$4 fmt=$5
    local text="$label:"
    for p in "${!programs[@]}"; do
        local value
        value=$(median "$work/$kind-$p" "$column")
        value=$(awk -v v="$value" -v s="$scale" "BEGIN { printf \"$fmt\", s == \"fight\" ? $frames * $frame_time / v : v * s }")
        if [ "$p" = 0 ]; then text="$text $value"; else text="$text ($value ${programs[$p]})"; fi
    done
    echo "$text"
}

echo "programs: ${programs[*]}"
for scene in $scenes; do
    line "fight game s per wall s scene=$scene" "fight-$scene" 1 fight "%.0f"
done
for scene in $scenes; do
    line "fight game s per cpu s scene=$scene" "fight-$scene" 3 fight "%.0f"
done
for scene in $scenes; do
    line "load ms scene=$scene" "load-$scene" 1 1000 "%.1f"
done
line "floor --version ms" "version" 1 1000 "%.1f"
for scene in $scenes; do
    line "peak MiB scene=$scene" "load-$scene" 2 0.0009765625 "%.1f"
done

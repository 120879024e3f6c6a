#!/bin/bash
# Whether two builds play the same: every recorded run of the tests (the levels' playthroughs,
# the demo compound's scripted fights, the recorded window session, the long field) and the
# headless bench's fight on every level (30 000 frames of bench/data/firefight.txt, everyone kept
# alive) are played by both programs on this tree's assets, and their dumps compared byte for
# byte. Speed work is to leave them the same. Prints one line per run, "same NAME" or
# "DIFFERENT NAME", and fails if any differs or a run fails.
# Usage: compare_dumps.sh PROGRAM_OR_BUILD_DIR OTHER_PROGRAM_OR_BUILD_DIR
# Environment: SCENES (default "Demo_Scen 1 2 3 4"): the levels of the fights.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scenes=${SCENES:-"Demo_Scen 1 2 3 4"}
if [ $# -ne 2 ]; then
    echo "usage: $0 PROGRAM_OR_BUILD_DIR OTHER_PROGRAM_OR_BUILD_DIR" >&2
    exit 2
fi
programs=()
for given in "$@"; do
    if [ -d "$given" ]; then given="$given/tarvolin"; fi
    if [ ! -x "$given" ]; then
        echo "no program at $given" >&2
        exit 1
    fi
    programs+=("$given")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
data="$source_dir/tests/data"
keepAlive=(--set Player/Soldier_default:Soldier_Control.HP=100000
    --set Player/Soldier_default:Soldier_Control.mainBulletsStock=100000)

# play PROGRAM_INDEX NAME ARGS...: one headless run into $work/NAME-INDEX.json.
play() {
    local p=$1 name=$2
    shift 2
    local settings="$work/settings-$name-$p"
    mkdir -p "$settings"
    if ! "${programs[$p]}" --assets "$source_dir/assets" --headless --settings-dir "$settings" \
        --dump "$work/$name-$p.json" "$@" >"$work/$name-$p.log" 2>&1; then
        echo "failed: $name with ${programs[$p]}" >&2
        tail -5 "$work/$name-$p.log" >&2
        return 1
    fi
}

# The --set options that keep every soldier of a scene alive, read from a one-frame dump.
keepers() {
    local scene=$1
    play 0 "start-$scene" --scene "$scene" --dt 0.02 --frames 1
    python3 "$source_dir/bench/keep_alive.py" "$work/start-$scene-0.json"
}

runs=()
for p in 0 1; do
    for level in 1 2 3 4; do
        play $p "playthrough-$level" --scene "$level" --dt 0.02 --seed 1 --frames 30000 \
            --input "$source_dir/tests/scenarios/playthroughs/$level.txt" &
    done
    play $p firefight --scene Demo_Scen --dt 0.02 --seed 3 --frames 900 \
        --input "$data/scenarios/firefight.txt" &
    play $p firefight-long --scene Demo_Scen --dt 0.02 --seed 3 --frames 2600 \
        --input "$data/scenarios/firefight_long.txt" "${keepAlive[@]}" &
    play $p grenade --scene Demo_Scen --dt 0.02 --seed 3 --frames 420 \
        --input "$data/scenarios/grenade.txt" &
    play $p window-session --replay "$data/replays/demo_window_session.txt" &
    for look in look_north:30 look_east:60; do
        play $p "${look%%:*}" --scene "$data/scenarios/far_marker.json" --dt 0.02 --seed 1 \
            --frames "${look##*:}" --input "$data/scenarios/${look%%:*}.txt" &
    done
    wait
done
runs+=(playthrough-1 playthrough-2 playthrough-3 playthrough-4 firefight firefight-long grenade
    window-session look_north look_east)
for scene in $scenes; do
    mapfile -t keep < <(keepers "$scene")
    for p in 0 1; do
        play $p "fight-$scene" --scene "$scene" --dt 0.02 --seed 1 --frames 30000 \
            --input "$source_dir/bench/data/firefight.txt" "${keep[@]}" &
    done
    wait
    runs+=("fight-$scene")
done

status=0
for name in "${runs[@]}"; do
    if [ ! -f "$work/$name-0.json" ] || [ ! -f "$work/$name-1.json" ]; then
        echo "MISSING $name"
        status=1
    elif cmp -s "$work/$name-0.json" "$work/$name-1.json"; then
        echo "same $name"
    else
        echo "DIFFERENT $name"
        status=1
    fi
done
exit $status

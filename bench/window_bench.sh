#!/bin/bash
# The game in its real window on a virtual display (Xvfb), against a bare SDL window of the same
# size that presents one full-screen texture per frame at the same frame rate. Plays the demo
# compound for a number of frames twice at each window size (1280x720 and 640x480), standing idle
# and with the scripted walking and firing of bench/data/window_play.txt, and prints the CPU
# seconds (user and system, every thread) per second of play of each, their ratio, the peak memory
# (resident) of each, and the draw calls and distinct textures of the game's frames and how much of
# the screen they drew anew (--draw-stats):
#   1280x720 idle: game 0.32 cpu/s at 61.8 fps, bare window 0.29 cpu/s, ratio 1.09; peak 149 MB, bare window 104 MB; 600 frames: 2.00 draw calls and 2.00 textures a frame (at most 3, 2); 1.4 % of the screen drawn anew a frame, 538 unchanged
# Usage: window_bench.sh [BUILD_DIR] [FRAMES]
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
frames=${2:-600}
screen=1280x720

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

display=140
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# Runs a command and prints "WALL CPU PEAK" in seconds and megabytes.
timed() {
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >"$work/out.log" 2>&1 || {
        sed 's/^/  /' "$work/out.log" | tail -5 >&2
        return 1
    }
    awk '{ printf "%s %.3f %.0f\n", $1, $2 + $3, $4 / 1024 }' "$work/time"
}

# A build from before --draw-stats is measured without it.
stats=()
if "$build/tarvolin" --help | grep -q -- --draw-stats; then stats=(--draw-stats); fi

measure() {
    local size=$1 name=$2
    shift 2
    read -r wall cpu peak < <(timed "$build/tarvolin" --assets "$source_dir/assets" --scene Demo_Scen \
        --size "$size" --settings-dir "$work/settings" --frames "$frames" "${stats[@]}" "$@")
    local drawn
    drawn=$(grep ' draw calls ' "$work/out.log" | tail -1 || true)
    local rate
    rate=$(awk -v f="$frames" -v w="$wall" 'BEGIN { printf "%.1f", f / w }')
    read -r bare_wall bare_cpu bare_peak < <(timed "$build/bench/bare_window" "$size" "$frames" "$rate")
    awk -v s="$size" -v n="$name" -v w="$wall" -v c="$cpu" -v r="$rate" -v bw="$bare_wall" \
        -v bc="$bare_cpu" -v d="$drawn" -v p="$peak" -v bp="$bare_peak" \
        'BEGIN { g = c / w; b = bc / bw;
                 printf "%s %s: game %.2f cpu/s at %s fps, bare window %.2f cpu/s, ratio %.2f; " \
                        "peak %d MB, bare window %d MB; %s\n", s, n, g, r, b, g / b, p, bp, d }'
}

for size in 1280x720 640x480; do
    measure "$size" idle
    measure "$size" play --input "$source_dir/bench/data/window_play.txt"
done

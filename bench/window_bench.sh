#!/bin/bash
# The game in its real window on a virtual display (Xvfb, 1280x720), against a bare SDL window of
# the same size that presents one full-screen texture per frame at the same frame rate. Plays the
# demo compound for a number of frames twice, standing idle and with the scripted walking and
# firing of bench/data/window_play.txt, and prints the CPU seconds (user and system, every thread)
# per second of play of each and their ratio:
#   window idle: game 0.52 cpu/s at 60.1 fps, bare window 0.39 cpu/s, ratio 1.33
# Usage: window_bench.sh [BUILD_DIR] [FRAMES]
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
frames=${2:-600}
size=1280x720

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

display=140
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# Runs a command and prints "WALL CPU" in seconds.
timed() {
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >"$work/out.log" 2>&1 || {
        sed 's/^/  /' "$work/out.log" | tail -5 >&2
        return 1
    }
    awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$work/time"
}

measure() {
    local name=$1
    shift
    read -r wall cpu < <(timed "$build/tarvolin" --assets "$source_dir/assets" --scene Demo_Scen \
        --size "$size" --settings-dir "$work/settings" --frames "$frames" "$@")
    local rate
    rate=$(awk -v f="$frames" -v w="$wall" 'BEGIN { printf "%.1f", f / w }')
    read -r bare_wall bare_cpu < <(timed "$build/bench/bare_window" "$size" "$frames" "$rate")
    awk -v n="$name" -v w="$wall" -v c="$cpu" -v r="$rate" -v bw="$bare_wall" -v bc="$bare_cpu" \
        'BEGIN { g = c / w; b = bc / bw;
                 printf "window %s: game %.2f cpu/s at %s fps, bare window %.2f cpu/s, ratio %.2f\n",
                        n, g, r, b, g / b }'
}

measure idle
measure play --input "$source_dir/bench/data/window_play.txt"

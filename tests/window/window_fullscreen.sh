#!/bin/bash
# Without a window manager: resizes the game's window, presses F11 once (fullscreen) or twice
# (back to the window), and checks that the game draws for the size its window really has.
# Usage: window_fullscreen.sh <tarvolin binary> <source dir>
set -u
binary=$1
source_dir=$2

source "$(dirname "$0")/virtual_display.bash"
start_display 1600x900 xwininfo

# Plays one run: resize to 1000x600, press F11 the given number of times; prints the window's
# real size and the size the game drew for.
run() {
    local presses=$1
    rm -rf "$work/settings"
    "$binary" --scene "$source_dir/tests/data/window/window_scene.json" --size 1280x720 \
        --settings-dir "$work/settings" --dump "$work/dump.json" >"$work/game.log" 2>&1 &
    game_pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --name '^Tarvolin$' | head -1)
    [ -n "$window" ] || fail "no game window appeared"
    sleep 1
    xdotool windowsize "$window" 1000 600
    sleep 1
    for _ in $(seq "$presses"); do
        xdotool key --window "$window" F11
        sleep 1
    done
    local size
    size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    kill -TERM "$game_pid"
    wait "$game_pid" || fail "the game exited with an error"
    game_pid=""
    local drawn
    drawn=$(python3 -c 'import json,sys; s=json.load(open(sys.argv[1]))["screen"]; print("%dx%d" % (s[0], s[1]))' "$work/dump.json") ||
        fail "no dump"
    echo "$size $drawn"
}

read -r size drawn <<<"$(run 1)"
[ "$size" = "$drawn" ] || fail "fullscreen: the window is $size, the game draws for $drawn"
[ "$size" = 1600x900 ] || fail "fullscreen: the window is $size, not the whole screen"
read -r size drawn <<<"$(run 2)"
[ "$size" = "$drawn" ] || fail "back to the window: it is $size, the game draws for $drawn"
[ "$size" = 1000x600 ] || fail "back to the window: it is $size, not the size it had"
echo "window fullscreen test passed"

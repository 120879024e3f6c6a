#!/bin/bash
# Without a window manager: resizes the game's window, presses F11 once (fullscreen) or twice
# (back to the window), and checks that the game draws for the size its window really has.
# Usage: window_fullscreen.sh <tarvolin binary> <source dir>
set -u
binary=$1
source_dir=$2

if ! command -v Xvfb >/dev/null; then
    echo "window test skipped: Xvfb is not installed"
    exit 0
fi
for tool in xdotool xwininfo python3; do
    command -v "$tool" >/dev/null || { echo "window test needs $tool"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "window test failed: $*"
    [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" | tail -20
    exit 1
}

display=99
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "the virtual display did not start"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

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

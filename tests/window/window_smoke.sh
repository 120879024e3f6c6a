#!/bin/bash
# Starts the real game in a window on a virtual display, checks the window's icon, drags the interface slider with the
# mouse, presses F11 (fullscreen, kept in the settings), takes a picture of the screen, closes
# the game and checks its exit status, its dumped state and its stored settings.
# Usage: window_smoke.sh <tarvolin binary> <source dir>
set -u
binary=$1
source_dir=$2

if ! command -v Xvfb >/dev/null; then
    echo "window test skipped: Xvfb is not installed"
    exit 0
fi
for tool in xdotool xprop import identify python3; do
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
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "the virtual display did not start"

unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
"$binary" --scene "$source_dir/tests/data/window/window_scene.json" --size 640x360 \
    --settings-dir "$work/settings" --dump "$work/dump.json" >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Tarvolin$' | head -1)
[ -n "$window" ] || fail "no game window appeared"
sleep 1
# The window carries the game's icon, the 128 x 128 picture of the assets.
icon=$(xprop -id "$window" _NET_WM_ICON 2>&1 | head -3)
[[ "$icon" == *"Icon (128 x 128)"* ]] || fail "the window has no icon: $icon"

# The zoom slider spans window pixels 170..470 at height 280 (640x360 window).
xdotool mousemove --window "$window" 200 280
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mousemove --window "$window" 330 282
sleep 0.3
xdotool mousemove --window "$window" 460 285
sleep 0.3
xdotool mouseup 1
sleep 0.3
xdotool key F11
sleep 1

import -window root "$work/screen.png" || fail "cannot take a screenshot"
colours=$(identify -format '%k' "$work/screen.png")
[ "$colours" -gt 20 ] || fail "the screenshot is blank ($colours colours)"

kill -TERM "$game_pid"  # delivered to the game as a quit request, like closing its window
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"

python3 - "$work/dump.json" "$work/settings" <<'PY' || fail "the dumped state or the settings are wrong"
import json, os, sys
dump = json.load(open(sys.argv[1]))
slider = None
for obj in dump["objects"]:
    if obj["path"] == "Interface/Zoom":
        for c in obj["components"]:
            if c["type"] == "UiSlider":
                slider = c["fields"]["value"]
if slider is None:
    sys.exit("no slider in the dump")
if not 0.9 <= slider <= 1.0:
    sys.exit("the slider was not dragged to its end: %s" % slider)
files = [f for f in os.listdir(sys.argv[2]) if f.endswith(".json")]
stored = json.load(open(os.path.join(sys.argv[2], files[0]))) if files else {}
if stored.get("fullscreen") is not True:
    sys.exit("F11 did not switch fullscreen on in the settings: %s" % stored)
print("slider %.3f, settings %s" % (slider, stored))
PY
echo "window test passed ($colours colours on screen)"

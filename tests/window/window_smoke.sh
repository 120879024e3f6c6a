#!/bin/bash
# Starts the real game in a window on a virtual display, checks the window's icon, drags the interface slider with the
# mouse, presses F11 (fullscreen, kept in the settings), takes a picture of the screen, closes
# the game and checks its exit status, its dumped state and its stored settings.
# Usage: window_smoke.sh <tarvolin binary> <source dir>
set -u
binary=$1
source_dir=$2

source "$(dirname "$0")/virtual_display.bash"
start_display 1024x768 xprop import identify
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
# The same drag, scripted: the window plays an input script frame by frame and stops by itself
# after the frames asked for, with the real pointer out of its way.
xdotool mousemove 1010 750
cat >"$work/drag.txt" <<'SCRIPT'
0 mouse_move 200 80
3 mouse_down left
5 mouse_move 330 78
7 mouse_move 460 75
9 mouse_up left
SCRIPT
timeout 30 "$binary" --scene "$source_dir/tests/data/window/window_scene.json" --size 640x360 \
    --settings-dir "$work/scripted-settings" --frames 30 --input "$work/drag.txt" \
    --dump "$work/scripted.json" >"$work/game.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the scripted window run exited with status $status"
python3 - "$work/scripted.json" <<'PY' || fail "the scripted window run did not play its script"
import json, sys
dump = json.load(open(sys.argv[1]))
if dump["frames"] != 30:
    sys.exit("the window ran %s frames, not the 30 asked for" % dump["frames"])
slider = [c["fields"]["value"] for o in dump["objects"] if o["path"] == "Interface/Zoom"
          for c in o["components"] if c["type"] == "UiSlider"]
if not slider or not 0.9 <= slider[0] <= 1.0:
    sys.exit("the scripted drag did not move the slider to its end: %s" % slider)
PY

echo "window test passed ($colours colours on screen)"

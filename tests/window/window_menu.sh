#!/bin/bash
# Plays the real game in a window on a virtual display as a new player would: the game opens on
# the main menu, New game starts level 1, Escape pauses and resumes, the HUD's menu button goes
# back to the menu and the menu's Exit button ends the program by itself.
# Usage: window_menu.sh <tarvolin binary> <source dir>
set -u
binary=$1

source "$(dirname "$0")/virtual_display.bash"
start_display 1024x768
"$binary" --size 640x360 --settings-dir "$work/settings" --dump "$work/dump.json" \
    >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Tarvolin$' | head -1)
[ -n "$window" ] || fail "no game window appeared"
sleep 1
press() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.2; xdotool click 1; sleep "$3"; }

press 320 120 1.5          # New game
xdotool key Escape; sleep 0.5
xdotool key Escape; sleep 0.5
xdotool key Escape; sleep 0.5
press 360 185 1.5          # the HUD's menu button, shown while paused
press 320 320 0            # Exit

for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "Exit did not end the game"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"

python3 - "$work/dump.json" <<'PY' || fail "the game did not end on the menu at normal speed"
import json, sys
dump = json.load(open(sys.argv[1]))
if dump["scene"] != "Menu" or dump["timeScale"] != 1:
    sys.exit("scene %s, time scale %s" % (dump["scene"], dump["timeScale"]))
# Level 1 was played: its camera started the outdoor ambience.
if not any(s["clip"].endswith("ambience_outdoor.wav") for s in dump["sounds"]):
    sys.exit("level 1 never started: %s" % [s["clip"] for s in dump["sounds"]])
print("ended on the menu after %d frames" % dump["frames"])
PY
echo "window menu test passed"

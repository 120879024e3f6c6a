#!/bin/bash
# Plays the real game in a window on a virtual display as a new player would: the game opens on
# the main menu, New game starts level 1, Escape pauses and resumes, the HUD's menu button goes
# back to the menu and the menu's Exit button ends the program by itself.
# Usage: window_menu.sh <tarvolin binary> <source dir>
set -u
binary=$1

if ! command -v Xvfb >/dev/null; then
    echo "window test skipped: Xvfb is not installed"
    exit 0
fi
for tool in xdotool python3; do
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
"$binary" --size 640x360 --settings-dir "$work/settings" --dump "$work/dump.json" \
    >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Tarvolin$' | head -1)
[ -n "$window" ] || fail "no game window appeared"
sleep 1
press() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.2; xdotool click 1; sleep "$3"; }

press 320 155 1.5          # New game
xdotool key Escape; sleep 0.5
xdotool key Escape; sleep 0.5
xdotool key Escape; sleep 0.5
press 360 185 1.5          # the HUD's menu button, shown while paused
press 320 323 0            # Exit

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

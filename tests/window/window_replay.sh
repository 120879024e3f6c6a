#!/bin/bash
# Records a session of the demo compound in the real window on a virtual display (walking,
# aiming, firing, reloading, moving the mouse), then plays the recording back headless and checks
# that it gives the same dump as the window did.
# Usage: window_replay.sh <tarvolin binary> <source dir>
set -u
binary=$1
source_dir=$2

test_name="window replay test"
source "$(dirname "$0")/virtual_display.bash"
start_display 1024x768
"$binary" --assets "$source_dir/assets" --scene Demo_Scen --seed 4 --size 800x450 \
    --settings-dir "$work/settings" --record "$work/session.txt" --dump "$work/window.json" \
    >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Tarvolin$' | head -1)
[ -n "$window" ] || fail "no game window appeared"
xdotool windowfocus "$window" 2>/dev/null
sleep 1
xdotool mousemove --window "$window" 200 220
sleep 0.3
xdotool click --window "$window" 3
sleep 0.4
xdotool keydown d
sleep 0.5
xdotool mousedown 1
sleep 0.8
xdotool mouseup 1
xdotool keyup d
xdotool mousemove --window "$window" 600 120
xdotool key r
sleep 1
kill -TERM "$game_pid"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
grep -q ' mouse_down left' "$work/session.txt" || fail "the session has no shot in it"
grep -q ' key_down D' "$work/session.txt" || fail "the session has no walk in it"

"$binary" --assets "$source_dir/assets" --headless --replay "$work/session.txt" \
    --settings-dir "$work/replay-settings" --dump "$work/replay.json" >"$work/replay.log" 2>&1 ||
    fail "the replay did not run: $(cat "$work/replay.log")"
python3 - "$work/window.json" "$work/replay.json" <<'PY' || fail "the replay's dump differs"
import json, sys
window, replay = (json.load(open(p)) for p in sys.argv[1:3])
for key in window:
    if window[key] != replay.get(key):
        print("  differs:", key)
        sys.exit(1)
shots = sum(s["clip"] == "sounds/rifle_shot.wav" for s in window["sounds"])
if shots == 0:
    print("  the window session fired no shot")
    sys.exit(1)
print("  %d frames, %d shots, the same dump" % (window["frames"], shots))
PY
# A scripted window session is recorded as it was played: its replay gives the same dump.
printf '%s\n' '0 mouse_move 500 300' '5 key_down D' '10 mouse_down right' '12 mouse_up right' \
    '20 mouse_down left' '40 mouse_up left' '50 key_up D' >"$work/script.txt"
"$binary" --assets "$source_dir/assets" --scene Demo_Scen --seed 5 --size 800x450 \
    --settings-dir "$work/scripted-settings" --input "$work/script.txt" --frames 90 \
    --record "$work/scripted.txt" --dump "$work/scripted-window.json" >"$work/scripted.log" 2>&1 ||
    fail "the scripted window session failed: $(cat "$work/scripted.log")"
grep -q ' key_down D' "$work/scripted.txt" || fail "the script's events were not recorded"
"$binary" --assets "$source_dir/assets" --headless --replay "$work/scripted.txt" \
    --settings-dir "$work/scripted-replay-settings" --dump "$work/scripted-replay.json" \
    >"$work/scripted-replay.log" 2>&1 || fail "the scripted replay did not run"
python3 - "$work/scripted-window.json" "$work/scripted-replay.json" <<'PY' ||
import json, sys
window, replay = (json.load(open(p)) for p in sys.argv[1:3])
differs = [key for key in window if window[key] != replay.get(key)]
if differs:
    print("  differs:", ", ".join(differs))
    sys.exit(1)
PY
    fail "the scripted session's replay differs"

echo "window replay test passed"

#!/bin/bash
# Plays level 1 to its end in the real window on a virtual display: with its enemies dead from
# the start (standing in for the fight), W held walks the soldier into the marked corner, the
# count-down stores level 1 and opens the menu, where Continue is now offered and Exit ends the
# program by itself.
# Usage: window_level.sh <tarvolin binary> <source dir>
set -u
binary=$1

source "$(dirname "$0")/virtual_display.bash"
start_display 1024x768
"$binary" --scene 1 --size 640x360 --settings-dir "$work/settings" --dump "$work/dump.json" \
    --set Enemies/Officer/Soldier:Enemy_Control.HP=0 \
    --set Enemies/West_Rifleman/Soldier:Enemy_Control.HP=0 \
    --set Enemies/East_Rifleman/Soldier:Enemy_Control.HP=0 >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Tarvolin$' | head -1)
[ -n "$window" ] || fail "no game window appeared"
sleep 1
press() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.2; xdotool click 1; sleep "$3"; }

level_stored() {
    python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["ints"].get("Level") != 1)' \
        "$work/settings/settings.json" 2>/dev/null
}
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
exit_clicked() { press 320 323 0.5; game_ended; }

# W is held until the count-down has stored the level, in the frame before the menu opens.
xdotool keydown w
wait_until 90 level_stored || { xdotool keyup w; fail "the count-down never stored level 1"; }
xdotool keyup w
# Exit, pressed until the menu is there to take it.
wait_until 60 exit_clicked || fail "Exit did not end the game"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"

python3 - "$work/dump.json" "$work/settings/settings.json" <<'PY' || fail "the level did not end with its progress stored"
import json, sys
dump = json.load(open(sys.argv[1]))
if dump["scene"] != "Menu":
    sys.exit("ended in scene %s" % dump["scene"])
level = json.load(open(sys.argv[2]))["ints"].get("Level")
if level != 1:
    sys.exit("stored progress %s" % level)
print("level 1 finished after %d frames" % dump["frames"])
PY
echo "window level test passed"

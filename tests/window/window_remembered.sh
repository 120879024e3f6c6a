#!/bin/bash
# Without --size: the first window is fitted to the display, the size and place the player gives
# it are kept for the next start, and a stored place on no display opens the window fitted again, with a
# warning that names the settings field.
# Usage: window_remembered.sh <tarvolin binary> <source dir>
set -u
binary=$1
source_dir=$2

source "$(dirname "$0")/virtual_display.bash"
start_display 1600x900 xwininfo

settings="$work/settings"

# Starts the game, waits for its window, optionally resizes and moves it, ends the game; prints
# the size and the place the window had when it opened ("1200x675 200,112").
run() {
    local resize=${1:-} move=${2:-}
    "$binary" --scene "$source_dir/tests/data/window/window_scene.json" \
        --settings-dir "$settings" >"$work/game.log" 2>&1 &
    game_pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --name '^Tarvolin$' | head -1)
    [ -n "$window" ] || fail "no game window appeared"
    wait_until 20 xwininfo -id "$window" >/dev/null
    local opened
    opened=$(xwininfo -id "$window" |
        awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h " " x "," y}')
    if [ -n "$resize" ]; then
        xdotool windowsize "$window" ${resize/x/ }
        wait_until 20 sh -c "xwininfo -id $window | grep -q 'Width: ${resize%x*}$'" >/dev/null
    fi
    if [ -n "$move" ]; then
        xdotool windowmove "$window" ${move/,/ }
        wait_until 20 sh -c "xwininfo -id $window | grep -q 'Absolute upper-left X:  *${move%,*}$'" >/dev/null
    fi
    kill -TERM "$game_pid"
    wait "$game_pid" || fail "the game exited with an error"
    game_pid=""
    echo "$opened"
}

stored_window() {
    python3 -c 'import json,sys; w=json.load(open(sys.argv[1])).get("window", {}); print("%sx%s" % (w.get("width"), w.get("height")))' \
        "$settings/settings.json"
}

opened=$(run 1000x600 150,90)
[ "${opened% *}" = 1200x675 ] || fail "the first window is $opened, not three quarters of the display (1200x675)"
[ "$(stored_window)" = 1000x600 ] || fail "the settings keep the window as $(stored_window), not 1000x600"

opened=$(run)
[ "$opened" = "1000x600 150,90" ] || fail "the next start opens at $opened, not the 1000x600 at 150,90 it was left at"

python3 - "$settings/settings.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
doc["window"] = {"x": 9000, "y": 9000, "width": 1000, "height": 600}
json.dump(doc, open(sys.argv[1], "w"))
PY
opened=$(run)
[ "${opened% *}" = 1200x675 ] || fail "a window stored off every display opens at $opened, not fitted (1200x675)"
grep -q "window.x, window.y" "$work/game.log" || fail "no warning names the stored window's place"
echo "window remembered test passed"

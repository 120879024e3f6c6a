# Checks shared by the install tests: the layout of an installed tree (a prefix such as /usr)
# and a headless game played from it. Sourced, not run; $work is the test's temporary folder.

fail() {
    echo "install test failed: $1"
    [ -n "${2:-}" ] && [ -f "$2" ] && sed 's/^/  /' "$2" | tail -20
    exit 1
}

# Desktops pick the icon of the size they draw from share/icons/hicolor/NxN/apps/.
icon_sizes="16 24 32 48 64 128 256 512"

# The files a player's desktop and the game need, relative to the prefix.
installed_files() {
    echo bin/tarvolin
    echo share/tarvolin/project.json
    echo share/tarvolin/maps/Demo_Scen.tmj
    echo share/tarvolin/fonts/DejaVuSans.ttf
    echo share/tarvolin/icons/tarvolin_128.png
    echo share/applications/tarvolin.desktop
    for size in $icon_sizes; do
        echo "share/icons/hicolor/${size}x${size}/apps/tarvolin.png"
    done
    echo share/icons/hicolor/scalable/apps/tarvolin.svg
    for doc in LICENSE LICENSE-CC0.txt LICENSE-DejaVu.txt copyright README.md; do
        echo "share/doc/tarvolin/$doc"
    done
}

# check_layout PREFIX: every file is there, the program runs, each icon has the size of its
# folder, the desktop entry is valid and starts the installed program by name.
check_layout() {
    local prefix=$1 file size
    for file in $(installed_files); do
        [ -f "$prefix/$file" ] || fail "$prefix/$file is missing"
    done
    [ -x "$prefix/bin/tarvolin" ] || fail "$prefix/bin/tarvolin is not executable"
    for size in $icon_sizes; do
        python3 - "$prefix/share/icons/hicolor/${size}x${size}/apps/tarvolin.png" "$size" <<'PY' ||
import struct, sys
head = open(sys.argv[1], "rb").read(24)
if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (int(sys.argv[2]),) * 2:
    sys.exit(1)
PY
            fail "the ${size}x${size} icon is not a ${size}x${size} PNG"
    done
    command -v desktop-file-validate >/dev/null ||
        fail "desktop-file-validate is missing (desktop-file-utils; scripts/setup installs it)"
    desktop-file-validate "$prefix/share/applications/tarvolin.desktop" >"$work/desktop.log" 2>&1 ||
        fail "the desktop entry is not valid" "$work/desktop.log"
    grep -qx 'Exec=tarvolin' "$prefix/share/applications/tarvolin.desktop" ||
        fail "the desktop entry does not start tarvolin"
    grep -qx 'Icon=tarvolin' "$prefix/share/applications/tarvolin.desktop" ||
        fail "the desktop entry does not name the installed icon"
}

# play_installed PREFIX: from an empty folder and with no TARVOLIN_ASSETS, the installed program
# says it uses PREFIX/share/tarvolin, reads its scenes from there, and plays the demo level.
play_installed() {
    local prefix=$1 program="$1/bin/tarvolin" share
    share=$(realpath "$prefix/share/tarvolin")
    mkdir -p "$work/elsewhere"
    cd "$work/elsewhere" || fail "cannot enter $work/elsewhere"
    export SDL_AUDIODRIVER=dummy
    unset TARVOLIN_ASSETS

    "$program" --help >"$work/help.txt" 2>&1 || fail "--help failed" "$work/help.txt"
    grep -qF "assets    $share (installed with the program)" "$work/help.txt" ||
        fail "the installed program does not use $share" "$work/help.txt"

    # A level that only the installed tree has: found only if the maps come from there.
    cp "$share/maps/Demo_Scen.tmj" "$share/maps/Installed_Copy.tmj"
    "$program" --check Installed_Copy >"$work/check.txt" 2>&1 ||
        fail "the installed program does not read its scenes from $share" "$work/check.txt"

    "$program" --headless --scene Demo_Scen --frames 30 --settings-dir "$work/settings" \
        --dump "$work/dump.json" >"$work/run.txt" 2>&1 ||
        fail "the installed game did not play Demo_Scen" "$work/run.txt"
    python3 - "$work/dump.json" <<'PY' || fail "the dump of the installed game is wrong"
import json, sys
dump = json.load(open(sys.argv[1]))
paths = {o["path"] for o in dump["objects"]}
missing = {"Hub", "Camera", "Player"} - paths
if dump["scene"] != "Demo_Scen" or dump["frames"] != 30 or missing:
    sys.exit("scene %s, %s frames, missing %s" % (dump["scene"], dump["frames"], sorted(missing)))
PY
}

# Checks shared by the install tests: the layout of an installed tree (a prefix such as /usr)
# and a headless game played from it. Sourced, not run; $work is the test's temporary folder.
# Two layouts: "home" (cmake --install as a user does: bin/, share/tarvolin/, the bundled font
# and the licence files) and "games" (the Debian package: games/, share/games/tarvolin/, the
# system's font, the licences in the copyright file).

fail() {
    echo "install test failed: $1"
    [ -n "${2:-}" ] && [ -f "$2" ] && sed 's/^/  /' "$2" | tail -20
    exit 1
}

# Desktops pick the icon of the size they draw from share/icons/hicolor/NxN/apps/.
icon_sizes="16 24 32 48 64 128 256 512"
app_id=io.github.tarvolin.tarvolin

program_of() { [ "$1" = games ] && echo games/tarvolin || echo bin/tarvolin; }
data_of() { [ "$1" = games ] && echo share/games/tarvolin || echo share/tarvolin; }

# installed_files LAYOUT: the files a player's desktop and the game need, relative to the prefix.
installed_files() {
    local layout=$1 data
    data=$(data_of "$layout")
    program_of "$layout"
    echo "$data/project.json"
    echo "$data/maps/Demo_Scen.tmj"
    echo "$data/sounds/rifle_shot.ogg"
    echo "$data/icons/tarvolin_128.png"
    echo "share/applications/$app_id.desktop"
    echo "share/metainfo/$app_id.metainfo.xml"
    echo share/man/man6/tarvolin.6.gz
    for size in $icon_sizes; do
        echo "share/icons/hicolor/${size}x${size}/apps/tarvolin.png"
    done
    echo share/icons/hicolor/scalable/apps/tarvolin.svg
    for doc in copyright README.md changelog.gz; do
        echo "share/doc/tarvolin/$doc"
    done
    if [ "$layout" = games ]; then
        echo share/doc/tarvolin/changelog.Debian.gz
        echo share/lintian/overrides/tarvolin
    else
        echo "$data/fonts/DejaVuSans.ttf"
        for doc in LICENSE LICENSE-CC0.txt LICENSE-DejaVu.txt; do
            echo "share/doc/tarvolin/$doc"
        done
    fi
}

# check_layout PREFIX LAYOUT EXEC: every file is there, the program runs, each icon has the size
# of its folder, the desktop entry is valid and starts the program as EXEC.
check_layout() {
    local prefix=$1 layout=$2 exec=$3 file size entry
    for file in $(installed_files "$layout"); do
        [ -f "$prefix/$file" ] || fail "$prefix/$file is missing"
    done
    [ -x "$prefix/$(program_of "$layout")" ] || fail "the program is not executable"
    for size in $icon_sizes; do
        python3 - "$prefix/share/icons/hicolor/${size}x${size}/apps/tarvolin.png" "$size" <<'PY' ||
import struct, sys
head = open(sys.argv[1], "rb").read(24)
if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (int(sys.argv[2]),) * 2:
    sys.exit(1)
PY
            fail "the ${size}x${size} icon is not a ${size}x${size} PNG"
    done
    entry="$prefix/share/applications/$app_id.desktop"
    command -v desktop-file-validate >/dev/null ||
        fail "desktop-file-validate is missing (desktop-file-utils; scripts/setup installs it)"
    desktop-file-validate "$entry" >"$work/desktop.log" 2>&1 ||
        fail "the desktop entry is not valid" "$work/desktop.log"
    grep -qx "Exec=$exec" "$entry" || fail "the desktop entry does not start $exec" "$entry"
    grep -qx 'Icon=tarvolin' "$entry" || fail "the desktop entry does not name the installed icon"
    command -v appstreamcli >/dev/null || fail "appstreamcli is missing (appstream)"
    appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" \
        >"$work/metainfo.log" 2>&1 || fail "the software-centre entry is not valid" "$work/metainfo.log"
}

# play_installed PREFIX LAYOUT: from an empty folder and with no TARVOLIN_ASSETS, the installed
# program says it uses the installed data, reads its scenes from there, and plays the demo level
# with its texts drawn.
play_installed() {
    local prefix=$1 layout=$2 program share
    program="$prefix/$(program_of "$layout")"
    share=$(realpath "$prefix/$(data_of "$layout")")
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
        --screenshot "$work/shot.png" \
        --dump "$work/dump.json" >"$work/run.txt" 2>&1 ||
        fail "the installed game did not play Demo_Scen" "$work/run.txt"
    ! grep -qi "font" "$work/run.txt" || fail "the installed game has no font" "$work/run.txt"
    python3 - "$work/dump.json" <<'PY' || fail "the dump of the installed game is wrong"
import json, sys
dump = json.load(open(sys.argv[1]))
paths = {o["path"] for o in dump["objects"]}
missing = {"Hub", "Camera", "Player"} - paths
if dump["scene"] != "Demo_Scen" or dump["frames"] != 30 or missing:
    sys.exit("scene %s, %s frames, missing %s" % (dump["scene"], dump["frames"], sorted(missing)))
PY
}

#!/bin/bash
# Builds the Debian package from the build, checks its control fields and contents, extracts
# it into a temporary root and plays the game from there.
# Usage: package.sh <build dir>
set -u
build=$1
source "$(dirname "$0")/installed_tree.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed" "$work/cpack.log"
debs=("$work"/package/tarvolin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single tarvolin_*.deb was made" "$work/cpack.log"
deb=${debs[0]}

dpkg-deb -I "$deb" >"$work/info.txt" || fail "dpkg-deb -I cannot read the package"
grep -qx ' Package: tarvolin' "$work/info.txt" || fail "the package is not named tarvolin" "$work/info.txt"
grep -qx ' Section: games' "$work/info.txt" || fail "the package is not in games" "$work/info.txt"
depends=$(sed -n 's/^ Depends: //p' "$work/info.txt")
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends does not name $library: $depends"
done

dpkg-deb -c "$deb" >"$work/contents.txt" || fail "dpkg-deb -c cannot list the package"
for file in $(installed_files); do
    grep -q " \./usr/$file\$" "$work/contents.txt" || fail "the package lacks /usr/$file"
done

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x cannot extract the package"
check_layout "$work/root/usr"
play_installed "$work/root/usr"
echo "package test passed: $(basename "$deb"), Depends: $depends"

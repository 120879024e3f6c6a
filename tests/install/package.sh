#!/bin/bash
# Builds the Debian package as scripts/package does, in a folder of its own (so that the build the
# other tests run from is never touched), and checks it as a distribution would: its control
# fields, lintian with nothing left but reasoned overrides, the software-centre entry, the manual
# page, the version named alike everywhere, its size; then extracts it into a temporary root and
# plays the game from there.
# Usage: package.sh <build dir>   (the build dir is not used: the package is built afresh)
set -u
source "$(dirname "$0")/installed_tree.bash"
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
max_package_bytes=$((6 * 1024 * 1024))

TARVOLIN_JOBS=${TARVOLIN_JOBS:-4} "$source_tree/scripts/package" "$work/build" \
    >"$work/package.log" 2>&1 || fail "scripts/package failed" "$work/package.log"
debs=("$work"/build/tarvolin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single tarvolin_*.deb was made" "$work/package.log"
deb=${debs[0]}

version=$(sed -n 's/^project(Tarvolin VERSION \([0-9.]*\) .*/\1/p' "$source_tree/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
dpkg-deb -I "$deb" >"$work/info.txt" || fail "dpkg-deb -I cannot read the package"
grep -qx ' Package: tarvolin' "$work/info.txt" || fail "the package is not named tarvolin" "$work/info.txt"
grep -qx ' Section: games' "$work/info.txt" || fail "the package is not in games" "$work/info.txt"
grep -qx " Version: $version-1" "$work/info.txt" || fail "the package is not version $version-1" "$work/info.txt"
depends=$(sed -n 's/^ Depends: //p' "$work/info.txt")
for library in fonts-dejavu-core libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 \
    libsdl2-mixer-2.0-0 libbox2d2 libvorbisfile3; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends does not name $library: $depends"
done
size=$(stat -c %s "$deb")
[ "$size" -le "$max_package_bytes" ] || fail "the package is $size bytes, more than $max_package_bytes"

# Every release is named alike: the changelog, the Debian changelog, the software-centre entry.
head -n 20 "$source_tree/CHANGELOG.md" | grep -q "^## $version " ||
    fail "CHANGELOG.md does not start with version $version"
head -n 1 "$source_tree/packaging/changelog.Debian" | grep -q "^tarvolin ($version-1) " ||
    fail "packaging/changelog.Debian does not start with $version-1"
grep -q "<release version=\"$version\"" "$source_tree/packaging/io.github.tarvolin.tarvolin.metainfo.xml" ||
    fail "the software-centre entry has no release $version"

command -v lintian >/dev/null || fail "lintian is missing (scripts/setup installs it)"
lintian --fail-on error,warning,info --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian found problems" "$work/lintian.log"
grep -E '^[EWIP]: ' "$work/lintian.log" && fail "lintian found problems" "$work/lintian.log"

dpkg-deb -c "$deb" >"$work/contents.txt" || fail "dpkg-deb -c cannot list the package"
for file in $(installed_files games); do
    grep -q " \./usr/$file\$" "$work/contents.txt" || fail "the package lacks /usr/$file"
done
! grep -q 'DejaVuSans.ttf' "$work/contents.txt" || fail "the package ships its own copy of the font"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x cannot extract the package"
MANWIDTH=80 man --warnings -E UTF-8 -l "$work/root/usr/share/man/man6/tarvolin.6.gz" \
    >"$work/man.txt" 2>"$work/man.log" || fail "man cannot read the manual page" "$work/man.log"
[ ! -s "$work/man.log" ] || fail "the manual page has warnings" "$work/man.log"
"$work/root/usr/games/tarvolin" --help >"$work/options.txt" 2>&1
for option in $(grep -oE -- '--[a-z][a-z-]*' "$work/options.txt" | sort -u); do
    grep -qF -- "$option" "$work/man.txt" || fail "the manual page does not describe $option"
done
check_layout "$work/root/usr" games /usr/games/tarvolin
play_installed "$work/root/usr" games
echo "package test passed: $(basename "$deb"), $size bytes, Depends: $depends"

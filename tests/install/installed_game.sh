#!/bin/bash
# Installs the build into a temporary prefix (cmake --install, as a user installs for
# themselves), checks the installed tree and plays the installed game from another folder.
# Usage: installed_game.sh <build dir>
set -u
build=$1
source "$(dirname "$0")/installed_tree.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed" "$work/install.log"
check_layout "$work/prefix" home tarvolin
play_installed "$work/prefix" home
echo "installed game test passed"

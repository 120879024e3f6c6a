#!/usr/bin/env bash
# scripts/build must fail when the compiler fails, even with a program left from an earlier
# build, so that scripts/play never starts a stale game.
set -uo pipefail
source_dir="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/scripts"
cp "$source_dir/scripts/build" "$work/scripts/build"
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(stale LANGUAGES CXX)
add_executable(tarvolin main.cpp)
CMAKE
echo 'int main() { return 0; }' >"$work/main.cpp"

if ! bash "$work/scripts/build" build >"$work/first.log" 2>&1; then
  cat "$work/first.log"
  echo "FAIL: a sound project did not build"
  exit 1
fi
[[ -x "$work/build/tarvolin" ]] || { echo "FAIL: no program after the first build"; exit 1; }

echo 'int main() { return not_declared_anywhere; }' >"$work/main.cpp"
if bash "$work/scripts/build" build >"$work/second.log" 2>&1; then
  cat "$work/second.log"
  echo "FAIL: a compile error exited 0 while an old program was there"
  exit 1
fi
grep -q "not_declared_anywhere" "$work/second.log" || {
  cat "$work/second.log"
  echo "FAIL: the compiler's error was not shown"
  exit 1
}
echo "ok"

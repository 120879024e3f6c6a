#!/usr/bin/env bash
# run_fuzz.sh TARGET REGRESSIONS_DIR WORK_DIR [libFuzzer options...] -- SEEDS...
#
# Replays every kept input of REGRESSIONS_DIR, then fuzzes TARGET from a corpus in WORK_DIR made
# of the seed files (and the files of the seed folders). Faults found are written to WORK_DIR as
# crash-*, timeout-*, leak-* or oom-* files: keep each in REGRESSIONS_DIR once it is fixed.
set -euo pipefail
target=$1 regressions=$2 work=$3
shift 3
options=()
while [[ $# -gt 0 && $1 != "--" ]]; do
  options+=("$1")
  shift
done
shift || true

corpus=$work/corpus
mkdir -p "$corpus"
for seed in "$@"; do
  if [[ -d $seed ]]; then
    find "$seed" -maxdepth 1 -type f -exec cp -f {} "$corpus/" \;
  elif [[ -f $seed ]]; then
    cp -f "$seed" "$corpus/seed-$(basename "$(dirname "$seed")")-$(basename "$seed")"
  fi
done

# Inputs are written as files: a memory-backed folder keeps that (and the settings' flushes) fast.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
kept=()
if [[ -d $regressions ]]; then
  mapfile -t kept < <(find "$regressions" -maxdepth 1 -type f | sort)
fi
if [[ ${#kept[@]} -gt 0 ]]; then
  echo "replaying ${#kept[@]} kept inputs of $regressions"
  "$target" -timeout=30 -rss_limit_mb=4096 "${kept[@]}"
fi
cd "$work"
exec "$target" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$work/" \
  "${options[@]}" "$corpus"

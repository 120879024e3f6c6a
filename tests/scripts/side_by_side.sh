#!/usr/bin/env bash
# scripts/test runs its builds side by side (scripts/side_by_side.bash): a failing one must fail
# the whole, end at its first failing command, and leave nothing unreported, however the others
# end and in whatever order.
set -uo pipefail
source "$1/scripts/side_by_side.bash"

quick_pass() { echo "quick line ran"; }
slow_pass() { sleep 0.3; echo "slow line ran"; }
broken() {
  echo "broken line started"
  false
  echo "broken line went on after its failure"
}
slow_broken() {
  sleep 0.3
  echo "slow broken line started"
  false
  echo "slow broken line went on after its failure"
}

check() {
  local expected=$1 output status
  shift
  output=$(side_by_side "$@" 2>&1)
  status=$?
  if [[ $expected == pass && $status -ne 0 ]] || [[ $expected == fail && $status -eq 0 ]]; then
    echo "$output" >&2
    echo "FAIL: side_by_side $* returned $status, expected to $expected" >&2
    exit 1
  fi
  for name in "$@"; do
    grep -q "^== $name \(passed\|FAILED\) after" <<<"$output" || {
      echo "$output" >&2
      echo "FAIL: side_by_side $* did not report $name" >&2
      exit 1
    }
  done
  if grep -q "went on after its failure" <<<"$output"; then
    echo "$output" >&2
    echo "FAIL: a line went on after a failing command" >&2
    exit 1
  fi
  printf '%s\n' "$output"
}

out=$(check pass quick_pass slow_pass) || exit 1
grep -q "slow line ran" <<<"$out" || { echo "$out"; echo "FAIL: a log was lost"; exit 1; }
out=$(check fail broken slow_pass) || exit 1
grep -q "^== broken FAILED" <<<"$out" && grep -q "slow line ran" <<<"$out" &&
  grep -q "^== failed: broken$" <<<"$out" || { echo "$out"; echo "FAIL: first line's failure"; exit 1; }
out=$(check fail quick_pass slow_broken) || exit 1
grep -q "^== slow_broken FAILED" <<<"$out" && grep -q "slow broken line started" <<<"$out" &&
  grep -q "^== quick_pass passed" <<<"$out" ||
  { echo "$out"; echo "FAIL: last line's failure"; exit 1; }
echo "ok"

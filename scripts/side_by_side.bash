# Sourced by scripts/test: runs shell functions side by side, each in a shell of its own with
# errexit (its first failing command ends it, whatever the caller's context; the functions and
# the variables they use must be exported) and into a log of its own. Each log is printed whole, in
# the order given, once its function ends, with the function's result and the time taken.
#   side_by_side NAME...   returns 1 if any of them failed, after all of them have ended
side_by_side() {
  local logs start name i status
  local -a pids=() failed=()
  logs=$(mktemp -d)
  start=$SECONDS
  for name in "$@"; do
    export -f "${name?}"
    bash -euo pipefail -c "$name" >"$logs/$name.log" 2>&1 &
    pids+=($!)
  done
  # An interrupted run takes its functions with it.
  trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$logs"; exit 130' INT TERM
  i=0
  for name in "$@"; do
    if wait "${pids[$i]}"; then
      status=passed
    else
      status=FAILED
      failed+=("$name")
    fi
    cat "$logs/$name.log"
    echo "== $name $status after $((SECONDS - start)) s"
    i=$((i + 1))
  done
  trap - INT TERM
  rm -rf "$logs"
  if [[ ${#failed[@]} -gt 0 ]]; then
    echo "== failed: ${failed[*]}"
    return 1
  fi
}

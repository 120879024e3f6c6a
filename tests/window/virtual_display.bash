# The window tests' common ground, sourced by each: a work folder, a private virtual display on
# which the game runs with the dummy sound driver, and the clean-up of both.
#   start_display WIDTHxHEIGHT [TOOL...]   skips the test (status 0) without Xvfb; fails without
#                                         xdotool, python3 or a TOOL; sets work and DISPLAY
#   fail MESSAGE...                        says why, with the end of $work/game.log, and exits 1
#   wait_until SECONDS COMMAND...          runs COMMAND every 0.2 s until it succeeds; fails
#                                         when SECONDS pass first (the game is slow under load,
#                                         so wait for its state, never for the clock)
# A test that starts the game keeps its process id in game_pid, so that clean-up ends it.

test_name=${test_name:-window test}
work=""
xvfb_pid=""
game_pid=""

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$work" ] && rm -rf "$work"
}

fail() {
    echo "$test_name failed: $*"
    [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" | tail -20
    exit 1
}

start_display() {
    local size=$1 tool display=""
    shift
    if ! command -v Xvfb >/dev/null; then
        echo "$test_name skipped: Xvfb is not installed"
        exit 0
    fi
    for tool in xdotool python3 "$@"; do
        command -v "$tool" >/dev/null || { echo "$test_name needs $tool"; exit 1; }
    done
    work=$(mktemp -d)
    trap cleanup EXIT
    # Xvfb takes a free display number itself and writes it to the pipe once it listens, so that
    # two suites on one machine never race for the same number.
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 30 -u "$display_fd" display || fail "the virtual display did not say its number"
    exec {display_fd}<&-
    [[ "$display" =~ ^[0-9]+$ ]] || fail "the virtual display gave no number: '$display'"
    export DISPLAY=":$display"
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool getmouselocation >/dev/null 2>&1 || fail "the virtual display did not start"
    unset SDL_VIDEODRIVER
    export SDL_AUDIODRIVER=dummy
}

wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

#!/usr/bin/env bash
# Runs the shell tests and the soak's seeds in a Wayland session with an X
# display beside it, as GNOME gives one, on the window system the program
# chooses there itself; then the frame-race check. Each test runs once: a
# crash fails. A headless weston and an X display of its own, on a private
# runtime folder and socket, stopped however the run ends.
#   tests/wayland.sh <build dir>
#   ZORVIK_RACE_RUNS=300 tests/wayland.sh <build dir>   a longer race check
# GNOME's X display is XWayland. Here it is Xvfb with openbox: XWayland 22.1
# under a headless weston dies at the tests' pace of opening and closing
# windows ("request could not be marshaled: can't send file descriptor") and,
# with no seat, never gives a window the keyboard focus. What the program
# does is the same on either X server.
# Exits 77 (skipped) where weston, Qt's Wayland plugin, Xvfb, openbox or
# xprop is missing.
set -u
build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
race_runs=${ZORVIK_RACE_RUNS:-3}
for tool in weston Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "wayland: $tool not installed, skipped"; exit 77; }
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    { echo "wayland: qt6-wayland not installed, skipped"; exit 77; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=zorvik-test-$$
pids=()
program_pid=
stop() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
    [ -n "${ZORVIK_KEEP_LOGS:-}" ] || rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 130' INT TERM

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
    --width=1280 --height=1024 --idle-time=0 >"$runtime/weston.log" 2>&1 &
pids+=($!)
# The X display with its window manager.
source "$(dirname "$0")/support/desktop.sh"
start_desktop "$runtime" || { echo "wayland: no X display"; exit 1; }
x11=$DISPLAY
if ! desktop_wait 30 test -S "$runtime/$socket"; then
    echo "wayland: weston did not start"; cat "$runtime/weston.log"; exit 1
fi

# The session's own environment; the platform is left to the program (and
# to the tests, which make the same choice before their application object).
# With no seat in the headless compositor, Qt 6.4's default text-input
# protocol crashes when a click reaches a text box on Wayland itself;
# version 2 does not.
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$runtime XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=$socket DISPLAY=$x11 \
       QT_WAYLAND_TEXT_INPUT_PROTOCOL=zwp_text_input_v2 QT_LOGGING_RULES="qt.qpa.wayland*=false"
passed=0 failed=0
result() {
    local name=$1 ok=$2 started=$3
    if [ "$ok" -eq 1 ]; then
        passed=$((passed + 1)); echo "wayland: $name passed ($((SECONDS - started)) s)"
    else
        failed=$((failed + 1)); echo "wayland: $name FAILED"; tail -n 40 "$runtime/$name.log"
    fi
}
run() {
    local name=$1; shift
    local started=$SECONDS ok=0
    "$@" >"$runtime/$name.log" 2>&1 && ok=1
    result "$name" "$ok" "$started"
}

# (tst_accessibility needs a keyboard focus, which a seatless compositor never gives.)
for t in ${ZORVIK_WAYLAND_TESTS:-tst_shell tst_frame tst_contrast tst_monkey}; do
    run "$t" "$build/$t"
done
for seed in 1 2 3; do
    run "soak_seed$seed" "$build/tests/soak/soak" --seed "$seed" --actions 3000
done

# The frame-race check. Qt before 6.5 can abort on Wayland when a window is
# hidden as the compositor answers its last frame (or its frame thread posts
# to a window already gone); the program then runs on X11 through XWayland.
# First the program itself, started as the session starts it: on such a Qt
# it must not have loaded Qt's Wayland client at all. Then tst_monkey, whose
# clicks close windows within a frame of painting them, in a loop on the
# program's path: no run may crash.
frame_race_check() {
    "$build/zorvik" >"$runtime/frame_race_check.program.log" 2>&1 &
    program_pid=$!
    local maps="" qt=""
    for _ in $(seq 100); do
        maps=$(cat "/proc/$program_pid/maps" 2>/dev/null)
        grep -q "platforms/libq" <<<"$maps" && break
        sleep 0.05
    done
    sleep 1 # past the splash's first frame
    maps=$(cat "/proc/$program_pid/maps" 2>/dev/null)
    kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null; program_pid=
    qt=$(grep -o 'libQt6Core\.so\.[0-9.]*' <<<"$maps" | head -1 | sed 's/libQt6Core\.so\.//')
    local platform
    platform=$(grep -o 'platforms/libq[a-z-]*\.so' <<<"$maps" | head -1)
    echo "the program on Qt ${qt:-?} in a Wayland session with an X display: ${platform:-no platform plugin}"
    [ -n "$qt" ] && [ -n "$platform" ] || return 1
    if [ "$(printf '%s\n' "$qt" 6.5 | sort -V | head -1)" != 6.5 ]; then
        [ "$platform" = platforms/libqxcb.so ] || { echo "expected X11 (xcb) on Qt $qt"; return 1; }
        ! grep -q libQt6WaylandClient <<<"$maps" || { echo "Qt's Wayland client is loaded"; return 1; }
    fi
    local i crashes=0 status
    for i in $(seq "$race_runs"); do
        "$build/tst_monkey" >"$runtime/frame_race_check.monkey.log" 2>&1; status=$?
        if [ "$status" -gt 128 ] || grep -q "proxy->refcount > 0" "$runtime/frame_race_check.monkey.log"; then
            crashes=$((crashes + 1)); echo "run $i crashed (exit $status)"
            tail -n 20 "$runtime/frame_race_check.monkey.log"
        elif [ "$status" -ne 0 ]; then
            echo "run $i failed (exit $status)"; tail -n 20 "$runtime/frame_race_check.monkey.log"; return 1
        fi
    done
    echo "tst_monkey: $race_runs runs, $crashes crashed"
    [ "$crashes" -eq 0 ]
}
started=$SECONDS ok=0
frame_race_check >"$runtime/frame_race_check.log" 2>&1 && ok=1
head -n 1 "$runtime/frame_race_check.log" | sed 's/^/wayland: /'
tail -n 1 "$runtime/frame_race_check.log" | sed 's/^/wayland: frame_race_check: /'
result frame_race_check "$ok" "$started"

echo "wayland: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

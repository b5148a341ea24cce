#!/usr/bin/env bash
# Runs the shell tests and the soak's seeds on Wayland: a headless weston of
# its own, on a private runtime folder and socket, stopped however the run ends.
#   tests/wayland.sh <build dir>
# Exits 77 (skipped) where weston or Qt's Wayland plugin is missing.
set -u
build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
command -v weston >/dev/null || { echo "wayland: weston not installed, skipped"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    { echo "wayland: qt6-wayland not installed, skipped"; exit 77; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=zorvik-test-$$
weston_pid=
stop() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    [ -n "${ZORVIK_KEEP_LOGS:-}" ] || rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 130' INT TERM

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
    --width=1280 --height=1024 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
    echo "wayland: weston did not start"; cat "$runtime/weston.log"; exit 1
fi

# The headless compositor has no seat: Qt 6.4's default text-input protocol
# then crashes when a click reaches a text box; version 2 does not.
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland \
       QT_WAYLAND_TEXT_INPUT_PROTOCOL=zwp_text_input_v2 QT_LOGGING_RULES="qt.qpa.wayland*=false"
passed=0 failed=0
# Qt 6.4's Wayland client can abort when a window is hidden just as the
# compositor's frame callback for its last paint comes in: its frame thread
# and the hiding both destroy the callback (Qt 6.5 destroys it in one place).
# Test clicks close a window within a frame of painting it and meet this in
# about one run of tst_monkey in ten; a person's click, a press and a release
# apart, leaves the frame long done. A run that ends in exactly that abort is
# run once more and says so; any other failure, or that abort twice, fails.
qt_frame_race() {
    grep -q "wl_proxy_unref: Assertion \`proxy->refcount > 0' failed" "$1" &&
        grep -q "QWaylandWindow::reset" "$1"
}
run() {
    local name=$1; shift
    local started=$SECONDS
    local ok=0
    if "$@" >"$runtime/$name.log" 2>&1; then
        ok=1
    elif qt_frame_race "$runtime/$name.log"; then
        echo "wayland: $name met Qt 6.4's frame-callback abort on hiding a window; running it again"
        "$@" >"$runtime/$name.log" 2>&1 && ok=1
    fi
    if [ "$ok" -eq 1 ]; then
        passed=$((passed + 1)); echo "wayland: $name passed ($((SECONDS - started)) s)"
    else
        failed=$((failed + 1)); echo "wayland: $name FAILED"; tail -n 40 "$runtime/$name.log"
    fi
}
# (tst_accessibility needs a keyboard focus, which a seatless compositor never gives.)
for t in ${ZORVIK_WAYLAND_TESTS:-tst_shell tst_frame tst_contrast tst_monkey}; do
    run "$t" "$build/$t"
done
for seed in 1 2 3; do
    run "soak_seed$seed" "$build/tests/soak/soak" --seed "$seed" --actions 3000
done
echo "wayland: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

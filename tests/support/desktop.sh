# A learner's X desktop for the tests that run the program for real: a
# virtual display of its own with a window manager, and the accessibility bus
# where asked. Sourced; the caller keeps the started processes' ids in its
# array `pids` and ends them.
#   start_desktop <folder for the logs and the display number> [accessibility]
# Exports DISPLAY. Returns non-zero, with the logs printed, when the display
# or the window manager does not come within 30 s.

start_desktop() {
    local folder=$1 accessibility=${2:-}
    # The first free display, reported by Xvfb itself (no guessing, no clash
    # with a display another run holds). No reset when the last client
    # leaves: the accessibility bus launcher connects and leaves at once, and
    # a client connecting during the reset (the window manager) is refused.
    exec 3>"$folder/display"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$folder/xvfb.log" 2>&1 &
    pids+=($!)
    exec 3>&-
    if ! desktop_wait 30 test -s "$folder/display"; then
        echo "Xvfb did not start"; cat "$folder/xvfb.log"; return 1
    fi
    export DISPLAY=:$(head -n1 "$folder/display")

    if [ -n "$accessibility" ]; then
        /usr/libexec/at-spi-bus-launcher --launch-immediately >"$folder/bus.log" 2>&1 &
        pids+=($!)
    fi
    openbox --sm-disable >"$folder/openbox.log" 2>&1 &
    pids+=($!)
    # Managing once it names itself on the root window: a window mapped
    # before that would not be placed, focused or activated.
    if ! desktop_wait 30 desktop_managed; then
        echo "the window manager did not start"; cat "$folder/openbox.log"; return 1
    fi
}

desktop_managed() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# desktop_wait <seconds> <command...>: polls until the command succeeds.
desktop_wait() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}

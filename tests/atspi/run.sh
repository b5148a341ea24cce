#!/usr/bin/env bash
# The program as a screen reader meets it: a private D-Bus session with the
# accessibility bus, a virtual X display of its own with a window manager,
# and check.py as the reader, which starts the program, walks every window's
# tree, drives each exercise from the keyboard and listens to what is said.
#   tests/atspi/run.sh <zorvik binary> [shots folder]
# Everything started here is ended on exit, whatever happens.
set -u
binary=${1:?usage: run.sh <zorvik binary> [shots folder]}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${ZORVIK_ATSPI_SESSION:-}" ]; then
    for tool in dbus-run-session Xvfb openbox xdotool xprop /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || { echo "missing: $tool"; exit 1; }
    done
    ZORVIK_ATSPI_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

source "$here/../support/desktop.sh"
start_desktop "$work" accessibility || exit 1

export XDG_RUNTIME_DIR="$work"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
export NO_AT_BRIDGE=0
/usr/bin/python3 "$here/check.py" "$binary" "${2:-}"

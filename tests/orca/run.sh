#!/usr/bin/env bash
# The program as a blind learner hears it: Orca itself, in a private D-Bus
# session with the accessibility bus, on a virtual X display of its own with a
# window manager, speaking through Speech Dispatcher into a PulseAudio null
# sink. check.py starts the program, drives it from the keyboard and asserts
# on what Orca's debug log says it spoke and brailled, and on what Speech
# Dispatcher's own log says each client queued (the program's reading aloud
# beside Orca).
#   tests/orca/run.sh <zorvik binary> [folder to keep Orca's log and the transcript]
# Everything started here is ended on exit, whatever happens; anything that
# left the process tree (a daemon) is found by a mark in its environment.
set -u
binary=${1:?usage: run.sh <zorvik binary> [folder to keep the logs]}
binary=$(realpath "$binary")
keep=${2:-}
[ -z "$keep" ] || { mkdir -p "$keep" && keep=$(realpath "$keep"); }
here=$(cd "$(dirname "$0")" && pwd)

# Every process started for this run carries ZORVIK_ORCA_RUN in its
# environment; daemons that leave the process tree are found by it.
sweep() {
    local proc pid entry found=()
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        [ "$pid" = $$ ] && continue
        local environ=()
        mapfile -d '' environ 2>/dev/null <"$proc/environ" || continue
        for entry in "${environ[@]}"; do
            if [ "$entry" = "ZORVIK_ORCA_RUN=$1" ]; then
                found+=("$pid")
                break
            fi
        done
    done
    echo "${found[@]}"
}

if [ -z "${ZORVIK_ORCA_RUN:-}" ]; then
    for tool in dbus-run-session Xvfb openbox xdotool xprop pulseaudio pactl gsettings speech-dispatcher \
                /usr/libexec/at-spi-bus-launcher /usr/bin/orca /usr/bin/python3; do
        command -v "$tool" >/dev/null || { echo "missing: $tool"; exit 1; }
    done
    work=$(mktemp -d)
    chmod 700 "$work"
    mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
    chmod 700 "$work/runtime"
    finish() {
        local left
        left=$(sweep "$work")
        if [ -n "$left" ]; then
            echo "still running after the session, now stopped: $(ps -o pid=,args= -p ${left// /,} | tr '\n' ';')"
            kill $left 2>/dev/null
            for _ in $(seq 1 100); do
                [ -z "$(sweep "$work")" ] && break
                sleep 0.05
            done
            left=$(sweep "$work")
            [ -z "$left" ] || kill -KILL $left 2>/dev/null
        fi
        rm -rf "$work"
    }
    trap finish EXIT
    trap 'exit 1' INT TERM
    # A home of its own: Orca's settings, dconf's database and PulseAudio's
    # cookie are written there, not into the user's.
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
        XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" ZORVIK_ORCA_RUN="$work" \
        dbus-run-session -- bash "$0" "$binary" "$keep"
    exit $?
fi

work=$ZORVIK_ORCA_RUN
pids=()
cleanup() {
    local pid spd dconf
    # Had Orca started a Speech Dispatcher of its own (a daemon, off the
    # process tree), its pid file says which.
    spd=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
    # dconf's service, started by the bus on demand: the bus says which.
    dconf=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:ca.desrt.dconf 2>/dev/null | awk '{print $2}')
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "$spd" ] && kill "$spd" 2>/dev/null
    [ -n "$dconf" ] && kill "$dconf" 2>/dev/null
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    if [ -n "$keep" ]; then
        cp "$work/orca.log" "$keep/orca.log" 2>/dev/null
        cp "$work/zorvik.log" "$keep/zorvik.log" 2>/dev/null
        cp "$work/openbox.log" "$keep/openbox.log" 2>/dev/null
        cp "$work/xvfb.log" "$keep/xvfb.log" 2>/dev/null
        cp "$work/speechd/speech-dispatcher.log" "$keep/speech-dispatcher.log" 2>/dev/null
        echo "$DISPLAY" >"$keep/display"
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

source "$here/../support/desktop.sh"
start_desktop "$work" accessibility || exit 1
start_sound "$work" || exit 1
# In full: check.py reads which client queued which phrase.
start_speech "$work" "$work/speechd" || exit 1

# A screen reader session as a desktop sets it (dconf, started on the private
# bus on demand, keeps them under the private XDG_CONFIG_HOME).
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
gsettings set org.gnome.desktop.interface toolkit-accessibility true

/usr/bin/python3 "$here/orca-launch.py" "$work/orca.log" --enable braille >"$work/orca.out" 2>&1 &
orca=$!
pids+=($orca)

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
export NO_AT_BRIDGE=0
/usr/bin/python3 "$here/check.py" "$binary" "$work/orca.log" "$orca" "$keep"

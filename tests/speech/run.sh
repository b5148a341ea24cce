#!/usr/bin/env bash
# Reading aloud heard for real: Speech Dispatcher with eSpeak NG speaks into a
# private PulseAudio daemon's null sink, and parec records the sink's monitor.
# Passes when enough of what was recorded is not silence: half a second of
# "ti olvastok", 0.3 s of the program's phrase (see speak.py).
#   run.sh engine <sayphrase binary>   the program's speaker alone says "ti olvastok"
#   run.sh program <zorvik binary>     the program, reading aloud switched on
#                                      from its menu, makes a right answer at
#                                      once in exercise 1 (driven from
#                                      the keyboard, read through AT-SPI on a
#                                      virtual display, as tests/atspi does)
# Every process started here is ended on exit, whatever happens; the sound
# server and Speech Dispatcher are the session's own (tests/support/desktop.sh).
# Every wait is on a condition.
set -u
mode=${1:?usage: run.sh engine <sayphrase> | program <zorvik>}
binary=${2:?usage: run.sh engine <sayphrase> | program <zorvik>}
here=$(cd "$(dirname "$0")" && pwd)
packages="speech-dispatcher speech-dispatcher-espeak-ng pulseaudio pulseaudio-utils"

tools=(pulseaudio pactl parec python3 /usr/bin/python3)
[ "$mode" = program ] && tools+=(dbus-run-session Xvfb openbox xdotool xprop /usr/libexec/at-spi-bus-launcher)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (packages: $packages)"; exit 1; }
done
[ -x /usr/bin/speech-dispatcher ] && [ -e /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] \
    || { echo "missing: Speech Dispatcher with eSpeak NG (packages: $packages)"; exit 1; }

if [ "$mode" = program ] && [ -z "${ZORVIK_SPEECH_SESSION:-}" ]; then
    ZORVIK_SPEECH_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Waits until the command succeeds; fails after `limit` seconds.
wait_for() {
    local what=$1 limit=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || { echo "FAIL: gave up waiting for $what"; return 1; }
        sleep 0.05
    done
}

export XDG_RUNTIME_DIR="$work"
export HOME="$work/home" # the daemons' settings, caches and logs stay here
mkdir -p "$HOME"
unset SPEECHD_ADDRESS PULSE_SERVER

source "$here/../support/desktop.sh"
start_sound "$work" || exit 1
start_speech "$work" || exit 1

recording="$work/sound.raw"
# A short latency: the samples count time after a key (speak.py).
parec -d null.monitor --raw --format=s16le --rate=16000 --channels=1 --latency-msec=20 >"$recording" &
pids+=($!)
# The monitor streams silence from the start: the file grows once parec records.
wait_for "parec recording" 30 test -s "$recording" || exit 1

if [ "$mode" = engine ]; then
    "$binary" "ti olvastok" >"$work/sayphrase.log" 2>&1 &
    pids+=($!)
    speaker=$!
    # A daemon started for the first phrase brings up its modules: some seconds.
    if ! heard=$(python3 "$here/measure.py" wait "$recording" 0.5 120 "$speaker"); then
        echo "$heard"
        cat "$work/sayphrase.log"
        exit 1
    fi
    echo "heard \"ti olvastok\": $heard"
    exit 0
fi

# The program: a display of its own with a window manager and the
# accessibility bus, as a learner's desktop has.
start_desktop "$work" accessibility || exit 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
/usr/bin/python3 "$here/speak.py" "$binary" "$recording"

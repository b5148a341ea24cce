# A learner's desktop for the tests that run the program for real: a
# virtual display of its own with a window manager and the accessibility bus
# where asked, a sound server, Speech Dispatcher. Sourced; the caller keeps
# the started processes' ids in its array `pids` and ends them.
#   start_desktop <folder for the logs and the display number> [accessibility]
#   start_sound <folder for the log>
#   start_speech <folder for the log>
# start_desktop exports DISPLAY. Each returns non-zero, with the logs printed,
# when what it starts does not come in time.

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

# start_sound <folder for the log>: a PulseAudio daemon of the session's own
# whose default sink is a null sink ("null"; its monitor "null.monitor" can be
# recorded). Speech Dispatcher needs a sink to speak into, or it never
# finishes an utterance. Returns non-zero, with the log printed, when the
# daemon does not answer within 30 s.
start_sound() {
    local folder=$1
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
        --load="module-null-sink sink_name=null" --load=module-native-protocol-unix \
        >"$folder/pulseaudio.log" 2>&1 &
    pids+=($!)
    if ! desktop_wait 30 pactl info; then
        echo "PulseAudio did not start"; cat "$folder/pulseaudio.log"; return 1
    fi
    pactl set-default-sink null
}

# start_speech <folder for the log> [folder for its own log]: Speech
# Dispatcher, started here rather than on demand by its first client: a
# client gives the start a few seconds (Orca ten), which a loaded machine
# exceeds while the speech modules load; and a process of ours is stopped by
# its id. Its socket goes under XDG_RUNTIME_DIR, where the session's clients
# look for it. Needs the sound (start_sound). With a second folder it logs in
# full there (speech-dispatcher.log: each client's name and every message it
# queued; some 27,000 lines and a few seconds more at start). Returns
# non-zero, with the log printed, when it does not answer within 60 s.
start_speech() {
    local folder=$1 full=${2:-} logging=()
    if [ -n "$full" ]; then
        mkdir -p "$full" || return 1
        logging=(-l 5 -L "$full")
    fi
    speech-dispatcher -s -t 0 "${logging[@]}" >"$folder/speech-dispatcher.log" 2>&1 &
    pids+=($!)
    if ! desktop_wait 60 speech_answers; then
        echo "Speech Dispatcher did not start"; cat "$folder/speech-dispatcher.log"
        [ -z "$full" ] || tail -n 50 "$full/speech-dispatcher.log"
        return 1
    fi
}

speech_answers() {
    /usr/bin/python3 -c 'import speechd; speechd.SSIPClient("probe", autospawn=False).close()'
}

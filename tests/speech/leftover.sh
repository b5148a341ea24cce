#!/usr/bin/env bash
# Nothing of the program's speech outlives it: the Speech Dispatcher daemon
# it started, the daemon's voice modules and anything of the program's own
# are gone soon after the program has ended, however it ends. Each case has
# a private runtime folder, so the program starts a daemon of its own there.
# The cases without a sound server are the ones that matter: Speech
# Dispatcher 0.11 then hangs in its own shutdown and stayed for ever.
#   leftover.sh <sayphrase binary> [with|without/quit|term|kill ...]
# Each case: sayphrase says a phrase (the daemon is started for it), then
# ends (by itself, SIGTERM, SIGKILL); every process of the case but its sound
# server must be gone within the daemon's timeout (5 s) and a margin.
set -u
binary=${1:?usage: leftover.sh <sayphrase>}
packages="speech-dispatcher speech-dispatcher-espeak-ng pulseaudio pulseaudio-utils"
for tool in pulseaudio pactl; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (packages: $packages)"; exit 1; }
done
[ -x /usr/bin/speech-dispatcher ] && [ -e /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] \
    || { echo "missing: Speech Dispatcher with eSpeak NG (packages: $packages)"; exit 1; }

limit=15 # seconds after the program's end
top=$(mktemp -d)
pids=()    # started here, ended on exit
watched=() # what was running of a case, ended on exit
cleanup() {
    local pid
    for pid in "${pids[@]}" "${watched[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$top"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Every process of a case: what the program started inherits its runtime
# folder in its environment (the daemon, its modules, what the program
# forked), and nothing else here has it but the case's sound server.
ours() { # work, pid of the sound server or ""
    local file pid
    for file in $(grep -lzx -- "XDG_RUNTIME_DIR=$1" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${file#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$2" ] && continue
        # A process that has ended but is not yet reaped is gone.
        case $(sed 's/.*) //; s/ .*//' "/proc/$pid/stat" 2>/dev/null) in Z|X|"") ;; *) echo "$pid" ;; esac
    done
}

failures=0
run_case() { # sound: with|without; ending: quit|term|kill
    local sound=$1 ending=$2 work pulse="" program daemon line pid
    work=$(mktemp -d "$top/case.XXXXXX")
    chmod 700 "$work"
    mkdir -p "$work/home"
    local env=(env -u SPEECHD_ADDRESS -u PULSE_SERVER XDG_RUNTIME_DIR="$work" HOME="$work/home")
    if [ "$sound" = with ]; then
        "${env[@]}" pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$work/pulse.log" \
            --load="module-null-sink sink_name=null" --load=module-native-protocol-unix &
        pulse=$!
        pids+=("$pulse")
        for _ in $(seq 1 600); do "${env[@]}" pactl info >/dev/null 2>&1 && break; sleep 0.05; done
        "${env[@]}" pactl set-default-sink null >/dev/null \
            || { echo "FAIL $sound/$ending: no PulseAudio"; failures=$((failures + 1)); return; }
    fi

    local args=("ti olvastok")
    [ "$ending" = quit ] && args=(--quit "ti olvastok")
    "${env[@]}" "$binary" "${args[@]}" >"$work/out" 2>"$work/err" &
    program=$!
    pids+=("$program")
    for _ in $(seq 1 1200); do grep -q . "$work/out" && break; kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
    line=$(head -1 "$work/out")
    if [ "$line" != said ]; then
        echo "FAIL $sound/$ending: the phrase was not said: $line $(cat "$work/err")"
        failures=$((failures + 1))
        return
    fi
    daemon=$(cat "$work/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
    if [ -z "$daemon" ] || ! tr '\0' ' ' <"/proc/$daemon/cmdline" 2>/dev/null | grep -qF -- "$work/"; then
        echo "FAIL $sound/$ending: no daemon started for the program"
        failures=$((failures + 1))
        return
    fi
    watched=($(ours "$work" "$pulse"))

    case $ending in
        quit) wait "$program" ;;
        term) kill -TERM "$program"; wait "$program" ;;
        kill) kill -KILL "$program"; wait "$program" ;;
    esac 2>/dev/null
    local ended=$SECONDS left=()
    while :; do
        left=($(ours "$work" "$pulse"))
        [ ${#left[@]} -eq 0 ] && break
        if [ $((SECONDS - ended)) -ge $limit ]; then
            echo "FAIL $sound/$ending: still running ${limit} s after the program ended:"
            for pid in "${left[@]}"; do echo "  $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done
            failures=$((failures + 1))
            for pid in "${left[@]}"; do kill -9 "$pid" 2>/dev/null; done
            break
        fi
        sleep 0.2
    done
    [ ${#left[@]} -eq 0 ] && echo "ok: $sound sound server, program ended by $ending; its ${#watched[@]} processes gone within $((SECONDS - ended)) s"
    if [ -n "$pulse" ]; then kill "$pulse" 2>/dev/null; wait "$pulse" 2>/dev/null; fi
    return 0
}

shift
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(without/quit without/term without/kill with/quit with/term)
for name in "${cases[@]}"; do run_case "${name%/*}" "${name#*/}"; done
echo "$((${#cases[@]} - failures)) passed, $failures failed"
[ $failures -eq 0 ]

#!/usr/bin/env bash
# Runs every benchmark of a Release build and prints its figures as ratios
# against a bare Qt program measured in the same run. Measurements only: a
# missed goal is printed, never turned into a failure.
#   bash bench/run.sh <build dir>
set -uo pipefail
build=${1:?usage: bench/run.sh <build dir>}
b="$build/bench"

export QT_QPA_PLATFORM=offscreen
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"

section() { printf '\n== %s\n' "$1"; }
# Runs a benchmark with the offscreen plugin's notes on every shown window
# (it cannot pass size hints on, nor raise a window) kept out of the figures;
# other errors show.
quiet() { "$@" 2>&1 | grep -v -e 'does not support propagateSizeHints' -e 'does not support raise()'; }

section "Start-up (offscreen)"
"$b/bench_startup" "$b/bench_startup_zorvik" "$b/bench_startup_bare" "$b/bench_startup_bare_text" 21

section "Instruction counts (callgrind, offscreen)"
bash "$(dirname "$0")/callgrind.sh" "$build"

section "Pasting a long text into the answer boxes"
quiet "$b/bench_paste" 1
quiet "$b/bench_paste" 10

section "Opening the exercise windows"
quiet "$b/bench_windows" 40

section "Suffix drill log"
quiet "$b/bench_suffixlog"

section "Telling a wrong answer"
"$b/bench_slips"

section "Memory"
quiet "$b/bench_memory" 1000

section "Reading aloud"
# A null sink to speak into, in the private runtime folder: the daemon the
# benchmark starts there leaves by itself after its timeout.
if command -v pulseaudio >/dev/null && [ -x /usr/bin/speech-dispatcher ]; then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$runtime/pulse.log" \
        --load="module-null-sink sink_name=null" --load=module-native-protocol-unix &
    pulse=$!
    for _ in $(seq 1 600); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
    pactl set-default-sink null >/dev/null 2>&1
    HOME="$runtime" quiet "$b/bench_speech" 10
    kill "$pulse"; wait "$pulse" 2>/dev/null
else
    echo "not measured: needs speech-dispatcher, speech-dispatcher-espeak-ng and pulseaudio"
fi

section "Answer checks and draws"
if [ ! -x "$b/bench_micro" ]; then
    # Google Benchmark may have come after this build directory was configured.
    { cmake "$build" && cmake --build "$build" --target benchmarks; } >/dev/null 2>&1 || true
fi
if [ -x "$b/bench_micro" ]; then
    quiet "$b/bench_micro" --benchmark_min_time=0.2
else
    echo "bench_micro not built (libbenchmark-dev missing)"
fi

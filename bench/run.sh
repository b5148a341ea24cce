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

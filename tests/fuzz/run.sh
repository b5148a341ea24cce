#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (tools/setup.sh fuzz [runs]).
#   run.sh <build>          CI: each target for 20000 inputs from seed 1, from
#                           the checked-in seeds alone, so every run is the same
#   run.sh <build> <runs>   a longer run (-1: until stopped or -max_total_time);
#                           what the fuzzer finds stays in <build>/fuzz-corpus
#                           and the next long run starts from it
# Further arguments go to every target (e.g. -max_total_time=600 -jobs=2), and
# FUZZ_TARGETS="fuzz_tidy fuzz_suffix" picks targets. A crash, hang or broken
# property fails the run; the input that did it is kept in
# <build>/fuzz-artifacts/ (replay: <build>/tests/fuzz/<target> <file>).
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")" && pwd)
read -r -a targets <<<"${FUZZ_TARGETS:-fuzz_tidy fuzz_accentkeys fuzz_suffix fuzz_pictures fuzz_gaptext fuzz_slips}"

flags=(-timeout=10 -print_final_stats=1)
if [ -z "$runs" ]; then
    runs=20000
    flags+=(-seed=1)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
else
    work="$build/fuzz-corpus"
fi
# The sanitizers' quarantine of freed memory, kept small, holds a long run well
# under libFuzzer's 2 GB memory limit; it still catches use after free.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

failed=()
for t in "${targets[@]}"; do
    mkdir -p "$work/$t"
    log="$artifacts/$t.log"
    start=$SECONDS
    if "$build/tests/fuzz/$t" "${flags[@]}" -runs="$runs" -artifact_prefix="$artifacts/$t-" "$@" \
        "$work/$t" "$here/corpus/$t" >"$log" 2>&1; then
        done_line=$(grep -E '^Done [0-9]+ runs' "$log" | tail -n 1 || true)
        echo "$t: ${done_line:-done} (wall $((SECONDS - start)) s)"
    else
        tail -n 40 "$log"
        echo "$t: FAILED after $((SECONDS - start)) s; full log $log"
        failed+=("$t")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing failed: ${failed[*]}" >&2
    exit 1
fi

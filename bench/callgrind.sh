#!/usr/bin/env bash
# Instruction counts under callgrind, each against its bare reference counted
# in the same run, with the goal and whether it is met. Instructions do not
# change with the load of the machine, unlike times. Three figures also carry
# a guard, the ceiling they stand under today and no change may take them
# over: start-up, opening the gap text and returning from it. A goal is what
# the program aims at; a guard crossed is a change that made the program
# slower. Both are printed, neither fails anything.
#   bash bench/callgrind.sh <build dir>
set -uo pipefail
b="${1:?usage: bench/callgrind.sh <build dir>}/bench"
if ! command -v valgrind >/dev/null; then
    echo "valgrind missing: no instruction counts (apt-get install valgrind)"
    exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$out/runtime"
export XDG_RUNTIME_DIR="$out/runtime"

# The three programs are counted side by side (2 processes at a time).
BENCH_LAST_WINDOW=alap valgrind --tool=callgrind --callgrind-out-file="$out/zorvik.%p" \
    "$b/bench_count_zorvik" >/dev/null 2>&1 &
BENCH_LAST_WINDOW=bare_button valgrind --tool=callgrind --callgrind-out-file="$out/bare.%p" \
    "$b/bench_count_bare" >/dev/null 2>&1
wait
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/phases.%p" \
    "$b/bench_phases" >/dev/null 2>&1

python3 - "$out" <<'PY'
import glob, os, re, sys
out = sys.argv[1]
def counts(prefix):
    found = {}
    for f in glob.glob(os.path.join(out, prefix + ".*")):
        desc, total = None, 0
        for line in open(f, errors="replace"):
            if line.startswith("desc: Trigger:"):
                desc = line.split(":", 2)[2].strip()
            elif line.startswith("totals:"):
                total = int(line.split()[1])
        found[desc.replace("Client Request: ", "")] = total
    return found
z, bare, ph = counts("zorvik"), counts("bare"), counts("phases")
M = lambda n: n / 1e6
def guard(value, ceiling, shown):
    return "   guard <= %s %s" % (shown, "kept" if value <= ceiling else "CROSSED")
need = ["frame alap"], ["frame bare_button"], ["return z05d5", "bare copy alap"]
if any(k not in d for d, ks in zip((z, bare, ph), need) for k in ks):
    print("callgrind: a run failed, no counts"); sys.exit(0)
# Every mark writes what was counted since the one before: the sum is the
# whole process up to the main menu's frame.
start, ref = sum(z.values()), sum(bare.values())
r = start / ref
print("exec to the main menu's first frame, whole process (splash frame %.1f M, then the main menu %.1f M):"
      % (M(z.get("frame sobre", 0)), M(start - z.get("frame sobre", 0))))
print("  zorvik %.1f M instructions   bare window with a label and a button %.1f M   ratio %.2f   goal <= 1.60 %s%s"
      % (M(start), M(ref), r, "met" if r <= 1.6 else "MISSED", guard(r, 1.75, "1.75")))
menu = ph.get("bare copy alap", 0)
print("moves between windows, to the first complete frame and the work it leaves pending:")
for w in ("z05d1", "z05d3", "z05d5"):
    back = ph.get("return " + w, 0)
    print("  return from %s to the main menu %6.1f M   bare copy of the main menu %5.1f M   ratio %.2f   goal <= 9 M %s%s"
          % (w, M(back), M(menu), back / menu if menu else 0, "met" if back <= 9e6 else "MISSED",
             guard(back, 11e6, "11 M") if w == "z05d5" else ""))
for w in ("z05d1", "z05d3", "z05d5"):
    o, c = ph.get("open " + w, 0), ph.get("bare copy " + w, 0)
    goal = "   goal <= 26 M %s%s" % ("met" if o <= 26e6 else "MISSED", guard(o, 31e6, "31 M")) if w == "z05d5" else ""
    print("  opening %s from the main menu  %6.1f M   bare copy of the window %5.1f M   ratio %.2f%s"
          % (w, M(o), M(c), o / c if c else 0, goal))
PY

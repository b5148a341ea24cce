#!/usr/bin/env bash
# The README's two commands on a newcomer's Debian 12: a fresh minimal
# bookworm root (mmdebstrap, made anew each time), a clean clone of this
# repository's HEAD in it, and inside, as root with a clean environment:
#   1. tools/setup.sh run with no display: it installs what the program needs,
#      builds it and the program refuses in one line with status 1; again on
#      the offscreen platform: the program is still running after 20 s;
#   2. tools/setup.sh test: it installs what the tests need and passes.
# The run command goes first, so a package missing from its list fails it.
# Needs root (or sudo) and the network to Debian's mirror; it builds the
# whole program twice over (README.md gives the time it takes). Everything is
# unmounted and removed however it ends.
#   bash tools/fresh-root.sh [--keep-going]
# --keep-going runs the test command even when the run command failed.
set -euo pipefail
# Read whole before it runs: it takes long, and a script edited meanwhile
# would go on from the wrong place.
{
keep_going=false
[ "${1:-}" = --keep-going ] && keep_going=true

if [ "$(id -u)" -ne 0 ]; then
    exec sudo bash "$0" "$@"
fi

src=$(cd "$(dirname "$0")/.." && pwd)
# Through sudo the repository belongs to someone else: git would refuse it.
git() { command git -c safe.directory='*' "$@"; }
commit=$(git -C "$src" rev-parse HEAD)
if [ -n "$(git -C "$src" status --porcelain --untracked-files=no)" ]; then
    echo "fresh-root: uncommitted changes are not checked, only HEAD ($commit)" >&2
fi

if ! command -v mmdebstrap >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap
fi

work=$(realpath "$(mktemp -d /var/tmp/zorvik-fresh-root.XXXXXX)")
root="$work/root"
mounts=()

# Ends what still runs inside (a daemon the tests left, a service a package
# started), unmounts, and only then removes the root: never through a
# mount that is still there.
cleanup() {
    local status=$? pid i left
    trap - EXIT INT TERM
    for pass in TERM KILL; do
        for pid in $(ls /proc | grep -E '^[0-9]+$'); do
            [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -s "$pass" "$pid" 2>/dev/null || true
        done
        sleep 1
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    left=$(awk -v r="$root" 'index($2, r) == 1 { print $2 }' /proc/mounts)
    if [ -n "$left" ]; then
        echo "fresh-root: still mounted, $work left in place:" >&2
        echo "$left" >&2
        [ "$status" -ne 0 ] || status=1
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

elapsed() { echo "$(( $(date +%s) - $1 )) s"; }

start=$(date +%s)
echo "== fresh root: mmdebstrap bookworm into $root"
mmdebstrap --quiet --variant=apt --include=ca-certificates,git bookworm "$root"
echo "== fresh root made in $(elapsed "$start")"

# A clean clone of HEAD, owned by root like everything in the root.
git clone -q --no-hardlinks "$src" "$root/root/zorvik"
git -C "$root/root/zorvik" -c advice.detachedHead=false checkout -q "$commit"

for m in proc sys dev dev/pts dev/shm; do
    mkdir -p "$root/$m"
    mount --bind "/$m" "$root/$m"
    mounts+=("$root/$m")
done

inside() {
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM=dumb "$@"
}

status=0
step=$(date +%s)
echo "== run command, no display"
set +e
inside bash -c 'cd /root/zorvik && bash tools/setup.sh run' >"$work/run.log" 2>&1
code=$?
set -e
tail -n 20 "$work/run.log"
refusal='zorvik: needs a graphical desktop (X11 or Wayland); no display was found'
if [ "$code" -ne 1 ] || [ "$(tail -n 1 "$work/run.log")" != "$refusal" ]; then
    echo "FAIL: the run command ended with status $code, not the refusal and status 1"
    status=1
else
    echo "== run command built the program and refused without a display ($(elapsed "$step"))"
    set +e
    inside bash -c 'cd /root/zorvik && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp exec timeout 20 bash tools/setup.sh run' \
        >"$work/run2.log" 2>&1
    code=$?
    set -e
    if [ "$code" -ne 124 ]; then
        tail -n 20 "$work/run2.log"
        echo "FAIL: on the offscreen platform the program ended with status $code before 20 s"
        status=1
    else
        echo "== run command: the program was still running after 20 s on the offscreen platform"
    fi
fi

if [ "$status" -eq 0 ] || $keep_going; then
    step=$(date +%s)
    echo "== test command"
    if inside bash -c 'cd /root/zorvik && bash tools/setup.sh test'; then
        echo "== test command passed ($(elapsed "$step"))"
    else
        echo "FAIL: the test command failed ($(elapsed "$step"))"
        status=1
    fi
fi

echo "== fresh root: $( [ "$status" -eq 0 ] && echo passed || echo FAILED ) in $(elapsed "$start")"
exit "$status"
}

#!/usr/bin/env bash
# The command line: --help and --version answer and exit 0 without a window,
# and without a desktop at all; Qt's own options still pass, anything else is
# refused; a start with no desktop, or on one that answers nobody, says so
# and exits 1, never aborts; the
# version printed is the project's, and so is the AppStream release.
#   check_commandline.sh <zorvik> <project version> <configured metainfo>
set -uo pipefail
zorvik=$1 version=$2 metainfo=$3
fail=0
bad() { echo "FAIL: $*"; fail=1; }

# A hung program (a window opened after all) fails instead of blocking.
run() { timeout 10 "$zorvik" "$@" 2>&1; }

out=$(run --version) || bad "--version exited $?"
[ "$out" = "zorvik $version" ] || bad "--version printed '$out', expected 'zorvik $version'"
out=$(run -v) || bad "-v exited $?"
[ "$out" = "zorvik $version" ] || bad "-v printed '$out'"
# Qt takes -style before the program parses; it must not be seen as unknown.
out=$(run -style fusion --version) || bad "-style fusion --version exited $?"
[ "$out" = "zorvik $version" ] || bad "-style fusion --version printed '$out'"

# Reading aloud changes nothing for a terminal's question.
out=$(run --speak --version) || bad "--speak --version exited $?"
[ "$out" = "zorvik $version" ] || bad "--speak --version printed '$out'"

out=$(run --help) || bad "--help exited $?"
for want in "--version" "--help" "--speak" "á  ( ' );  é ( ; )" "writes no files"; do
    grep -qF -- "$want" <<<"$out" || bad "--help lacks '$want'"
done
out=$(run --help-all) || bad "--help-all exited $?"
grep -qF -- "--platform" <<<"$out" || bad "--help-all lacks Qt's --platform option"

run --no-such-option >/dev/null; [ $? -eq 1 ] || bad "an unknown option did not exit 1"
run stray-argument >/dev/null; [ $? -eq 1 ] || bad "an argument did not exit 1"

# No desktop at all, as over ssh or in a package check; and no runtime
# folder either, which Qt would complain of.
bare() { timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "$zorvik" "$@" 2>&1; }
out=$(bare --version) || bad "--version with no display exited $?"
[ "$out" = "zorvik $version" ] || bad "--version with no display printed '$out'"
out=$(bare --help) || bad "--help with no display exited $?"
grep -qF -- "--version" <<<"$out" || bad "--help with no display lacks '--version'"
out=$(bare); status=$?
[ $status -eq 1 ] || bad "a start with no display exited $status, expected 1 (134 is Qt's abort)"
[ "$(wc -l <<<"$out")" -eq 1 ] && grep -q "needs a graphical desktop" <<<"$out" ||
    bad "a start with no display printed '$out', expected one line saying it needs a desktop"
out=$(bare --no-such-option); status=$?
[ $status -eq 1 ] && grep -q "no-such-option" <<<"$out" ||
    bad "an unknown option with no display exited $status and printed '$out'"

# Help and version never ask a window system: displays that answer nobody,
# even one named with -platform, make no difference.
nowhere() { timeout 10 env DISPLAY=:31999 WAYLAND_DISPLAY=zorvik-nowhere-$$ "$@" 2>&1; }
out=$(nowhere "$zorvik" -platform xcb --version) || bad "-platform xcb --version on a dead display exited $?"
[ "$out" = "zorvik $version" ] || bad "-platform xcb --version on a dead display printed '$out'"
out=$(nowhere env QT_QPA_PLATFORM=wayland "$zorvik" --help) || bad "--help on a dead Wayland display exited $?"
out=$(nowhere env -u QT_QPA_PLATFORM "$zorvik" --help-all) || bad "--help-all on dead displays exited $?"
grep -qF -- "--platform" <<<"$out" || bad "--help-all on dead displays lacks Qt's --platform option"

# A start on a display that answers nobody (a DISPLAY left from a closed
# session): Qt's own lines, then one of ours, and status 1, never Qt's abort.
out=$(nowhere env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=x11 "$zorvik"); status=$?
[ $status -eq 1 ] || bad "a start on a dead X display exited $status, expected 1 (134 is Qt's abort)"
grep -q "could not connect to display :31999" <<<"$out" && grep -q "could not open the desktop's window system" <<<"$out" ||
    bad "a start on a dead X display printed '$out'"
out=$(nowhere env QT_QPA_PLATFORM=wayland "$zorvik"); status=$?
[ $status -eq 1 ] && grep -q "could not open the desktop's window system" <<<"$out" ||
    bad "a start on a dead Wayland display exited $status and printed '$out'"

grep -qF "<release version=\"$version\" " "$metainfo" || bad "metainfo has no release $version"

[ $fail -eq 0 ] && echo "command line and version: ok"
exit $fail

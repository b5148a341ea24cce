#!/usr/bin/env bash
# The command line: --help and --version answer and exit 0 without a window,
# Qt's own options still pass, anything else is refused; the version printed
# is the project's, and so is the AppStream release.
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

out=$(run --help) || bad "--help exited $?"
for want in "--version" "--help" "á  ( ' );  é ( ; )" "writes no files"; do
    grep -qF -- "$want" <<<"$out" || bad "--help lacks '$want'"
done
out=$(run --help-all) || bad "--help-all exited $?"
grep -qF -- "--platform" <<<"$out" || bad "--help-all lacks Qt's --platform option"

run --no-such-option >/dev/null; [ $? -eq 1 ] || bad "an unknown option did not exit 1"
run stray-argument >/dev/null; [ $? -eq 1 ] || bad "an argument did not exit 1"

grep -qF "<release version=\"$version\" " "$metainfo" || bad "metainfo has no release $version"

[ $fail -eq 0 ] && echo "command line and version: ok"
exit $fail

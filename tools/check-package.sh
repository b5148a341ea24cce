#!/usr/bin/env bash
# Checks the Debian package as a user meets it, for real on this machine:
# lintian reports no error and no warning, apt-get installs it, the installed
# program answers --version and --help, its desktop entry, icon, manual page
# and metadata are in place and valid, and purging it leaves none of its files
# behind. Needs root (or sudo). Run after `bash tools/setup.sh package`.
#   tools/check-package.sh [package.deb]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -gt 0 ]; then debs=("$@"); else debs=("$root"/build/zorvik_*.deb); fi
fail() { echo "check-package: $*" >&2; exit 1; }
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected exactly one package, found: ${debs[*]}"
deb=$(realpath "${debs[0]}")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "zorvik_${version}_${arch}.deb" ] || fail "unexpected file name $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for want in fonts-liberation2 fonts-dejavu-core libqt6widgets6 libqt6svg6; do
    grep -qw -- "$want" <<<"$depends" || fail "Depends lacks $want: $depends"
done

echo "== lintian"
# Pedantic and informational tags are shown; errors and warnings fail.
lintian --info --pedantic --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) \
    || fail "lintian reported errors or warnings"

# Every path the package holds, and which of them were there before it.
mapfile -t paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^/*$')
declare -A before=()
if dpkg-query -W -f='${Status}' zorvik 2>/dev/null | grep -q "install ok installed"; then
    echo "== purging an earlier installation first"
    $sudo apt-get purge -y -qq zorvik >/dev/null
fi
for p in "${paths[@]}"; do [ -e "$p" ] || [ -L "$p" ] && before[$p]=1 || true; done

echo "== install"
purge() { $sudo apt-get purge -y -qq zorvik >/dev/null 2>&1 || true; }
trap purge EXIT
$sudo apt-get install -y -qq "$deb" >/dev/null

runtime=$(mktemp -d)
trap 'purge; rm -rf "$runtime"' EXIT
# As a user meets it in a terminal with no desktop (over ssh, in a script):
# help and version need none.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=$runtime timeout 10 /usr/bin/zorvik "$@"; }
out=$(run --version) || fail "installed zorvik --version exited $?"
[ "$out" = "zorvik $version" ] || fail "installed zorvik --version printed '$out', the package is $version"
out=$(run --help) || fail "installed zorvik --help exited $?"
grep -qF -- "--version" <<<"$out" || fail "installed zorvik --help does not list --version"
echo "$out" | head -1

id=org.example.zorvik
desktop=/usr/share/applications/$id.desktop
desktop-file-validate "$desktop"
# The entry and each of its actions start the installed program.
while read -r exec_name; do
    [ "$(command -v "$exec_name")" = /usr/bin/zorvik ] || fail "Exec=$exec_name does not start /usr/bin/zorvik"
done < <(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -s "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon is not in the hicolor theme"
appstreamcli validate --no-net --strict "/usr/share/metainfo/$id.metainfo.xml" >/dev/null
grep -q "<release version=\"$version\" " "/usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metadata has no release $version"
zcat /usr/share/man/man1/zorvik.1.gz | grep -q "^\.TH ZORVIK 1 .*\"zorvik $version\"" \
    || fail "the manual page is not for version $version"
for f in copyright changelog.gz; do
    [ -s "/usr/share/doc/zorvik/$f" ] || fail "missing /usr/share/doc/zorvik/$f"
done

echo "== purge"
trap 'rm -rf "$runtime"' EXIT
$sudo apt-get purge -y -qq zorvik >/dev/null
! dpkg-query -W -f='${Status}' zorvik 2>/dev/null | grep -q "installed" || fail "zorvik is still installed"
left=()
for p in "${paths[@]}"; do
    [ -n "${before[$p]:-}" ] && continue
    if [ -e "$p" ] || [ -L "$p" ]; then left+=("$p"); fi
done
[ ${#left[@]} -eq 0 ] || fail "left behind after purge: ${left[*]}"
echo "package $(basename "$deb"): lintian clean, installs, runs, purges without a trace (${#paths[@]} paths)"

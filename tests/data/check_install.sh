#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop picks up
# from there: the program, its desktop entry, its icon and its AppStream
# metadata, each validated offline. A missing validator fails the check: the
# test command (tools/setup.sh test) installs both.
set -euo pipefail
build=$1
id=org.example.zorvik

missing=0
for pair in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
    tool=${pair%%:*}
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (Debian package ${pair#*:}; bash tools/setup.sh test installs it)"
        missing=1
    fi
done
[ "$missing" -eq 0 ] || exit 1

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

test -x "$prefix/bin/zorvik"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
manual=$prefix/share/man/man1/zorvik.1.gz
for f in "$desktop" "$metainfo" "$icon" "$manual"; do
    test -s "$f" || { echo "missing: ${f#"$prefix"/}"; exit 1; }
done
grep -q '<svg' "$icon"

desktop-file-validate "$desktop"
# Warnings fail too: a store would show them to the packager.
appstreamcli validate --no-net --strict "$metainfo"

# The entry starts the installed program and names the installed icon.
grep -qx 'Exec=zorvik' "$desktop"
# Its one action starts the program reading aloud.
grep -qx 'Actions=speak;' "$desktop"
sed -n '/^\[Desktop Action speak\]$/,/^\[/p' "$desktop" | grep -qx 'Exec=zorvik --speak'
grep -qx "Icon=$id" "$desktop"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
echo "installed and valid: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"

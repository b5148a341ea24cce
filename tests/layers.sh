#!/usr/bin/env bash
# The folders are layers: text/ and the exercises' content and run models
# (Qt Core only), shell/ (widgets), the exercise windows, app/ (composition).
# shell/ has rooms on the same ladder: controls/, then reader/, then voice/
# and frame/ (which may use each other, never in a circle).
# Each may include only its own layer and those below it; this fails on any
# include that runs back up, on a Qt module a layer must not use, and on a
# file outside every layer and room.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
status=0

layer_of() {
    case "$1" in
        text/*) echo 0 ;;
        exercises/*/*window*) echo 20 ;;
        exercises/*) echo 0 ;;
        shell/controls/*) echo 10 ;;
        shell/reader/*) echo 11 ;;
        shell/voice/*|shell/frame/*) echo 12 ;;
        app/*) echo 30 ;;
        *) echo 99 ;;
    esac
}

for file in $(git ls-files 'text/*.h' 'text/*.cpp' 'exercises/*.h' 'exercises/*.cpp' 'shell/*.h' 'shell/*.cpp' 'app/*.h' 'app/*.cpp' 2>/dev/null ||
              find text exercises shell app -name '*.h' -o -name '*.cpp'); do
    own=$(layer_of "$file")
    if [ "$own" -eq 99 ]; then
        echo "$file lies outside every layer and room"
        status=1
    fi
    while IFS= read -r included; do
        [ -n "$included" ] || continue
        target=$(layer_of "$included")
        if [ "$target" -gt "$own" ]; then
            echo "$file includes $included, a layer above it"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | grep -E '^(text|shell|app|exercises)/')
    if [ "$own" -eq 0 ] && grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Qt(Gui|Widgets|Svg)/|Q(Widget|Application|GuiApplication|Color|Font|Pixmap|Image|Painter|KeyEvent)\b)' "$file"; then
        echo "$file uses more than Qt Core"
        status=1
    fi
done
# No two units (a header with its source) need each other, even through
# others or inside one folder: a depth-first walk over the includes.
declare -A needs=() state=()
unit_of() { echo "${1%.*}"; }
for file in $(git ls-files 'text/*' 'exercises/*' 'shell/*' 'app/*' 2>/dev/null | grep -E '\.(h|cpp)$' ||
              find text exercises shell app -name '*.h' -o -name '*.cpp'); do
    unit=$(unit_of "$file")
    while IFS= read -r included; do
        [ -n "$included" ] || continue
        other=$(unit_of "$included")
        [ "$other" = "$unit" ] || needs[$unit]+=" $other"
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | grep -E '^(text|shell|app|exercises)/')
done
visit() {
    local unit=$1 path=$2 other
    state[$unit]=open
    for other in ${needs[$unit]:-}; do
        if [ "${state[$other]:-}" = open ]; then
            echo "include circle: $path -> $other"
            status=1
        elif [ -z "${state[$other]:-}" ]; then
            visit "$other" "$path -> $other"
        fi
    done
    state[$unit]=done
}
for unit in "${!needs[@]}"; do
    [ -n "${state[$unit]:-}" ] || visit "$unit" "$unit"
done
[ "$status" -eq 0 ] && echo "layers: no include runs back up, no two units need each other"
exit "$status"

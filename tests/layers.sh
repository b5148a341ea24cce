#!/usr/bin/env bash
# The folders are layers: text/ (with its room compare/) and the exercises'
# content and run models (Qt Core only), shell/ (widgets), the exercise windows, app/ (composition).
# shell/ has rooms on the same ladder: controls/, then reader/, then voice/
# and frame/ (which may use each other, never in a circle).
# Each may include only its own layer and those below it; this fails on any
# include that runs back up, on a Qt module a layer must not use, on a file
# outside every layer and room, and on a folder of more than 8 units or a
# file of more than 500 lines.
# One grep reads every include and the rest runs inside bash: a process per
# include made this take half a minute on a busy machine.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
status=0

# Sets `layer` for a path.
layer_of() {
    case "$1" in
        text/compare/*|text/*) layer=0 ;;
        exercises/*/*window*) layer=20 ;;
        exercises/*) layer=0 ;;
        shell/controls/*) layer=10 ;;
        shell/reader/*) layer=11 ;;
        shell/voice/*|shell/frame/*) layer=12 ;;
        app/*) layer=30 ;;
        *) layer=99 ;;
    esac
}

# safe.directory: a clone copied into a root of another owner still lists.
mapfile -t files < <(git -c safe.directory='*' ls-files 'text/*' 'exercises/*' 'shell/*' 'app/*' 2>/dev/null | grep -E '\.(h|cpp)$' ||
                     find text exercises shell app -name '*.h' -o -name '*.cpp')
[ ${#files[@]} -gt 0 ] || { echo "layers: no sources found in $root"; exit 2; }

core=()
for file in "${files[@]}"; do
    layer_of "$file"
    if [ "$layer" -eq 99 ]; then
        echo "$file lies outside every layer and room"
        status=1
    fi
    [ "$layer" -eq 0 ] && core+=("$file")
done

# Every project include, as "file:included", in one pass.
mapfile -t edges < <(grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(text|shell|app|exercises)/' "${files[@]}" |
                      sed 's/^\([^:]*\):[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1:\2/')

declare -A needs=() state=()
for edge in "${edges[@]}"; do
    file=${edge%%:*} included=${edge#*:}
    layer_of "$file"; own=$layer
    layer_of "$included"
    if [ "$layer" -gt "$own" ]; then
        echo "$file includes $included, a layer above it"
        status=1
    fi
    # No two units (a header with its source) need each other, even through
    # others or inside one folder.
    unit=${file%.*} other=${included%.*}
    [ "$other" = "$unit" ] || needs[$unit]+=" $other"
done

while IFS= read -r file; do
    echo "$file uses more than Qt Core"
    status=1
done < <(grep -l -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Qt(Gui|Widgets|Svg)/|Q(Widget|Application|GuiApplication|Color|Font|Pixmap|Image|Painter|KeyEvent)\b)' "${core[@]}")

# Rooms a reader can take in: at most 8 units (a header with its source, or
# a header alone) in a folder, at most 500 lines in a file.
declare -A units=()
for file in "${files[@]}"; do
    units[${file%.*}]=1
done
declare -A unitsIn=()
for unit in "${!units[@]}"; do
    folder=${unit%/*}
    unitsIn[$folder]=$(( ${unitsIn[$folder]:-0} + 1 ))
done
for folder in "${!unitsIn[@]}"; do
    if [ "${unitsIn[$folder]}" -gt 8 ]; then
        echo "$folder/ holds ${unitsIn[$folder]} units, more than 8"
        status=1
    fi
done
while read -r lines file; do
    [ "$file" = total ] && continue
    if [ "$lines" -gt 500 ]; then
        echo "$file has $lines lines, more than 500"
        status=1
    fi
done < <(wc -l "${files[@]}")

# Include circles: a depth-first walk over the units.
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
[ "$status" -eq 0 ] && echo "layers: no include runs back up, no two units need each other, every room within its size"
exit "$status"

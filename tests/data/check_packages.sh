#!/usr/bin/env bash
# README.md's table of what each command installs names exactly the packages
# of tools/setup.sh's lists: a package added to one and not the other (or a
# command without its row) fails, naming it.
#   check_packages.sh <source folder>
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
status=0

# "command: package package ..." for every command, from the script itself.
declare -A script=()
while IFS= read -r line; do
    script[${line%%:*}]=${line#*: }
done < <(bash "$root/tools/setup.sh" packages)
[ ${#script[@]} -gt 0 ] || { echo "tools/setup.sh printed no lists"; exit 1; }

# Rows "| command | `a` `b` ... |", or "| command | the other command's |",
# read inside bash: a process per row or package is slow on a busy machine.
declare -A readme=()
in_table=false
while IFS= read -r line; do
    if [[ $line == '| command | installs |'* ]]; then
        in_table=true
        continue
    fi
    $in_table || continue
    [[ $line == '|'* ]] || break
    [[ $line =~ ^\|\ *([a-z]+)\ *\|(.*)\|\ *$ ]] || continue
    command=${BASH_REMATCH[1]} cell=${BASH_REMATCH[2]}
    if [[ $cell =~ the\ ([a-z]+)\ command\'s ]]; then
        readme[$command]="=${BASH_REMATCH[1]}"
        continue
    fi
    names=""
    while [[ $cell =~ \`([^\`]*)\`(.*) ]]; do
        names+=" ${BASH_REMATCH[1]}"
        cell=${BASH_REMATCH[2]}
    done
    readme[$command]=$names
done <"$root/README.md"
[ ${#readme[@]} -gt 0 ] || { echo "README.md has no table \"| command | installs |\""; exit 1; }

# The words of $1 missing from $2.
missing_from() {
    local -A have=()
    local word out=""
    for word in $2; do have[$word]=1; done
    for word in $1; do [ -n "${have[$word]:-}" ] || out+="$word "; done
    echo "$out"
}

for command in "${!script[@]}"; do
    if [ -z "${readme[$command]+set}" ]; then
        echo "README.md has no row for the $command command (tools/setup.sh installs: ${script[$command]})"
        status=1
        continue
    fi
    named=${readme[$command]}
    if [[ $named == =* ]]; then
        named=${script[${named#=}]:-}
    fi
    only_script=$(missing_from "${script[$command]}" "$named")
    only_readme=$(missing_from "$named" "${script[$command]}")
    if [ -n "$only_script" ]; then
        echo "$command: tools/setup.sh installs, README.md does not name: $only_script"
        status=1
    fi
    if [ -n "$only_readme" ]; then
        echo "$command: README.md names, tools/setup.sh does not install: $only_readme"
        status=1
    fi
done
for command in "${!readme[@]}"; do
    [ -n "${script[$command]+set}" ] || { echo "README.md has a row for $command, a command tools/setup.sh does not have"; status=1; }
done
[ "$status" -eq 0 ] && echo "packages: README.md and tools/setup.sh name the same packages for ${#script[@]} commands"
exit "$status"

#!/usr/bin/env bash
# Sets up a Debian 12 machine for Zorvik and builds it (Release, incremental).
#   tools/setup.sh run    installs what is missing, builds, starts the program
#   tools/setup.sh test   installs what is missing, builds, runs every test headless
set -euo pipefail

mode=${1:-run}
case "$mode" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

packages=(g++ make cmake qt6-base-dev qt6-svg-dev fonts-liberation2 fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j"$(nproc)"

if [ "$mode" = run ]; then
    exec "$build/zorvik"
else
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
fi

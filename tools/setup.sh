#!/usr/bin/env bash
# Sets up a Debian 12 machine for Zorvik and builds it (Release, incremental).
#   tools/setup.sh run    installs what is missing, builds, starts the program
#   tools/setup.sh test   installs what is missing, builds (the benchmarks too, without
#                         running them), runs every test headless, then the shell
#                         tests, soak seeds and frame-race check on a headless Wayland
#   tools/setup.sh sanitize   the same tests in a Debug build with the address
#                             and undefined-behaviour sanitizers (CI runs both)
#   tools/setup.sh fuzz [runs]   builds the fuzz targets with clang and runs each
#                                for a fixed number of inputs (CI: a short run)
#   tools/setup.sh bench  builds in Release and prints every benchmark's figures
#   tools/setup.sh package    builds in Release and makes the Debian package
#                             build/zorvik_<version>_<arch>.deb (replacing any older one)
set -euo pipefail

mode=${1:-run}
case "$mode" in run|test|sanitize|fuzz|bench|package) ;; *) echo "usage: $0 run|test|sanitize|fuzz|bench|package" >&2; exit 2 ;; esac

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

packages=(g++ make cmake pkg-config qt6-base-dev qt6-svg-dev libspeechd-dev fonts-liberation2 fonts-dejavu-core)
case "$mode" in
    # validate the install files; build the benchmarks; the Wayland run (a
    # Wayland session with an X display beside it); the screen-reader tests
    # (an AT-SPI client on a virtual display with a window manager, and Orca
    # speaking through Speech Dispatcher into a PulseAudio null sink, its
    # settings in dconf); the morphology that tst_morphology checks every
    # taught form with; a Hungarian voice and a null sink to record it, for
    # the speech tests
    test) packages+=(desktop-file-utils appstream libbenchmark-dev weston qt6-wayland
                     at-spi2-core python3-pyatspi dbus xvfb openbox xdotool x11-utils
                     hunspell hunspell-hu
                     orca pulseaudio pulseaudio-utils speech-dispatcher speech-dispatcher-espeak-ng
                     dconf-service dconf-gsettings-backend gsettings-desktop-schemas) ;;
    sanitize) packages+=(desktop-file-utils appstream at-spi2-core python3-pyatspi dbus xvfb openbox xdotool x11-utils
                         hunspell hunspell-hu
                         orca pulseaudio pulseaudio-utils speech-dispatcher speech-dispatcher-espeak-ng
                         dconf-service dconf-gsettings-backend gsettings-desktop-schemas) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    bench) packages+=(libbenchmark-dev valgrind) ;;
    # dpkg-shlibdeps (and file, which CPack uses to find the binaries) for the
    # dependencies; lintian and the validators for tools/check-package.sh.
    package) packages+=(dpkg-dev file lintian desktop-file-utils appstream) ;;
esac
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

if [ "$mode" = sanitize ]; then
    build="$root/build-sanitize"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
            -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
    fi
    cmake --build "$build" -j"$(nproc)"
    # Qt keeps some allocations until exit on purpose: leaks are not checked.
    # Left to the Release run: the real speech tests (under the sanitizer,
    # Speech Dispatcher's voice list takes longer than any bound a learner
    # would wait; the speaker's own code is checked here with fake daemons)
    # and Orca (the same AT-SPI traffic is checked here by the atspi test).
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        exec ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -E '^(speech|speech_engine|orca)$'
fi

if [ "$mode" = fuzz ]; then
    build="$root/build-fuzz"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_COMPILER=clang++ -DZORVIK_FUZZ=ON
    fi
    cmake --build "$build" -j"$(nproc)"
    exec bash "$root/tests/fuzz/run.sh" "$build" "${2:-}"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi
# The package is always built from a Release build.
if [ "$mode" = package ] && ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi
# Running and packaging need the program alone; the tests and benchmarks
# are many more targets (minutes on two cores).
case "$mode" in
    run|package) cmake --build "$build" -j"$(nproc)" --target zorvik ;;
    *) cmake --build "$build" -j"$(nproc)" ;;
esac

if [ "$mode" = run ]; then
    exec "$build/zorvik"
elif [ "$mode" = package ]; then
    rm -f "$build"/zorvik_*.deb
    (cd "$build" && cpack -G DEB)
    rm -rf "$build/_CPack_Packages" # the staging tree, with a second copy of the package
    ls "$build"/zorvik_*.deb
elif [ "$mode" = bench ]; then
    cmake --build "$build" -j"$(nproc)" --target benchmarks
    exec bash "$root/bench/run.sh" "$build"
else
    # Built, not run: a change that breaks a benchmark fails here.
    cmake --build "$build" -j"$(nproc)" --target benchmarks
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
    # The shell tests and the soak's seeds again in a Wayland session (a
    # headless weston, an X display beside it), and the frame-race check.
    bash "$root/tests/wayland.sh" "$build" || [ $? -eq 77 ]
fi

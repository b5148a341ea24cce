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
#   tools/setup.sh packages   prints the packages each command installs
set -euo pipefail

mode=${1:-run}
case "$mode" in run|test|sanitize|fuzz|bench|package|packages) ;; *) echo "usage: $0 run|test|sanitize|fuzz|bench|package|packages" >&2; exit 2 ;; esac

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

# The Debian packages, each written once: every command installs the run
# command's list and then its own. README.md names the same in its table of
# what each command installs (the test "packages" fails where they differ);
# `tools/setup.sh packages` prints them.
#
# The program: compiler and build tools, Qt (Qt Svg draws the pictures),
# Speech Dispatcher's client library (found through pkg-config) to read
# aloud, the fonts that stand in for the Windows ones the windows ask for (DejaVu keeps Qt's
# interface font off a monospace face on a minimal system).
run_packages=(g++ make cmake pkg-config qt6-base-dev qt6-svg-dev libspeechd-dev
              fonts-liberation2 fonts-dejavu-core)
# The tests: Qt's private GUI headers (tests/support/heard.cpp switches the
# offscreen platform's accessibility on, which no public call does) and
# libxkbcommon-dev, which Qt's GuiPrivate target links; the benchmarks are
# built too (Google Benchmark; valgrind's client requests); the install
# files' validators; the Wayland run (a Wayland session with an X display
# beside it); the screen-reader tests (an AT-SPI client on a virtual display
# with a window manager, and Orca speaking through Speech Dispatcher into a
# PulseAudio null sink, its settings in dconf; their drivers run under
# /usr/bin/python3); the morphology tst_morphology checks every taught form
# with; a Hungarian voice and a null sink to record it, for the speech tests.
test_packages=(qt6-base-private-dev libxkbcommon-dev libbenchmark-dev valgrind
               desktop-file-utils appstream weston qt6-wayland
               python3 python3-pyatspi at-spi2-core dbus xvfb openbox xdotool x11-utils
               hunspell hunspell-hu
               orca pulseaudio pulseaudio-utils speech-dispatcher speech-dispatcher-espeak-ng
               dconf-service dconf-gsettings-backend gsettings-desktop-schemas)
# The same tests under the sanitizers: the test command's list.
sanitize_packages=("${test_packages[@]}")
# clang and its sanitizer and libFuzzer runtimes.
fuzz_packages=(clang libclang-rt-14-dev)
# Everything is built, the tests' support included.
bench_packages=(qt6-base-private-dev libxkbcommon-dev libbenchmark-dev valgrind)
# dpkg-shlibdeps (and file, which CPack uses to find the binaries) for the
# dependencies; lintian and the validators for tools/check-package.sh.
package_packages=(dpkg-dev file lintian desktop-file-utils appstream)

if [ "$mode" = packages ]; then
    for command in run test sanitize fuzz bench package; do
        list="${command}_packages[@]"
        echo "$command: ${!list}"
    done
    exit 0
fi

own="${mode}_packages[@]"
packages=("${run_packages[@]}" "${!own}")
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
            -DCMAKE_CXX_COMPILER=clang++ -DZORVIK_FUZZ=ON -DZORVIK_TESTS=OFF
    fi
    cmake --build "$build" -j"$(nproc)"
    exec bash "$root/tests/fuzz/run.sh" "$build" "${2:-}"
fi

# Running and packaging need the program alone: without the tests, CMake
# asks for none of their packages. The switch reconfigures, it rebuilds
# nothing of the program.
tests=ON
case "$mode" in run|package) tests=OFF ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVIK_TESTS=$tests
elif ! grep -qx "ZORVIK_TESTS:BOOL=$tests" "$build/CMakeCache.txt"; then
    cmake -S "$root" -B "$build" -DZORVIK_TESTS=$tests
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

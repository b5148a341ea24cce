#!/usr/bin/env bash
# Runs every benchmark of a Release build and prints its figures.
set -euo pipefail
build=$1
QT_QPA_PLATFORM=offscreen "$build/bench/bench_suffixlog"

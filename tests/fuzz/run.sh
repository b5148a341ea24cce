#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build for a fixed number of inputs.
set -euo pipefail
build=$1
runs=${2:-10000}
echo "no fuzz targets yet (build $build, $runs runs)"

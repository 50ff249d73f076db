#!/usr/bin/env bash
# Builds and runs every test in both presets: the release build and the sanitizer build (clang,
# which also builds the fuzz targets and runs each once over its corpus and regression inputs).
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
# GX_JOBS: fewer parallel jobs on a shared machine (default: every core).
jobs=${GX_JOBS:-$(nproc)}
for preset in release asan; do
  echo "=== preset $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

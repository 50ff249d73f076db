#!/usr/bin/env bash
# Builds the release preset and starts the program with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/release/src/app/grallix "$@"

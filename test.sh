#!/usr/bin/env bash
# Builds the debug build with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --test-dir build/dev --output-on-failure -j "$(nproc)"
# A short run of every fuzz target over its corpus, where clang (libFuzzer) is installed.
if command -v clang++ >/dev/null 2>&1; then
    ./scripts/fuzz.sh 20
else
    echo "clang++ not found: fuzz targets skipped"
fi

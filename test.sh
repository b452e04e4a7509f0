#!/usr/bin/env bash
# Builds the debug build with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --test-dir build/dev --output-on-failure -j "$(nproc)"

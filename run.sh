#!/usr/bin/env bash
# Builds the release build and starts the game: in a window, or headless with --headless
# (and whenever there is no display). Other options are passed to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

headless=0
for arg in "$@"; do
    [ "$arg" = "--headless" ] && headless=1
done
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running headless."
    exec build/release/app/lanedefence --headless "$@"
fi
exec build/release/app/lanedefence "$@"

#!/usr/bin/env bash
# Builds the release build and starts the game: in a window, or headless with --headless
# (and whenever there is no display). Other options are passed to the game; relative paths among
# them are taken from the folder this was started in.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
(
    cd "$root"
    ./scripts/deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release
)

headless=0
for arg in "$@"; do
    [ "$arg" = "--headless" ] && headless=1
done
game="$root/build/release/app/lanedefence"
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running headless."
    exec "$game" --headless "$@"
fi
exec "$game" "$@"

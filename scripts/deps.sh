#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with. As root it installs what is
# missing with apt-get; otherwise it prints the one command to run and stops.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libgl-dev libgl1-mesa-dri
    libglm-dev libbullet-dev nlohmann-json3-dev libssl-dev openssl libcurl4-openssl-dev libstb-dev
    fonts-wqy-microhei
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Run:"
    echo "sudo apt-get install ${missing[*]}"
    exit 1
fi

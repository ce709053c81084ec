#!/usr/bin/env bash
# Installs the Debian packages the build needs (and clang 14 with libFuzzer for `make fuzz`, clang-format 14
# for `make format` and its check), only when one is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libmpg123-dev
    libpugixml-dev libsqlite3-dev
    libcairo2-dev libfreetype-dev libmp3lame-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    desktop-file-utils appstream dpkg-dev lintian
    clang-14 libclang-rt-14-dev libfuzzer-14-dev clang-format-14
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

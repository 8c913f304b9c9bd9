#!/usr/bin/env bash
# Installs the Debian packages the build and the game need; skips what is there.
# Usage: scripts/install-deps.sh [game|all]   (all by default: the tests' packages too)
set -euo pipefail
what=${1:-all}
packages=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libstb-dev libsqlite3-dev libcurl4-openssl-dev
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libopenal-dev
  libimgui-dev fonts-dejavu-core
)
case "$what" in
  game) ;;
  all) packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth) ;;
  *) echo "usage: $0 [game|all]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These packages are missing and this user cannot install them (not root, no sudo)." >&2
    echo "As root, run:  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

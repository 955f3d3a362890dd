#!/usr/bin/env bash
# Installs the Debian packages the build needs. Quick and silent when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang-format clang libclang-rt-14-dev pkg-config
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libglm-dev
  libbullet-dev libsdl2-dev libimgui-dev libfreetype-dev libstb-dev libgl-dev fonts-dejavu-core
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0 xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: run this script as root or install sudo, or install them yourself with apt-get." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

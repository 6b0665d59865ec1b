#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing, then configures and
# builds the given preset (default: "default"). Safe to run again: it only does what is missing.
set -euo pipefail
preset="${1:-default}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          librecast-dev libbox2d-dev libcli11-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
          libsdl2-mixer-dev libfontconfig-dev fontconfig)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The game's texts are Chinese: bring a CJK font when none is installed.
if ! command -v fc-list >/dev/null || [[ -z "$(fc-list :lang=zh 2>/dev/null)" ]]; then
  missing+=(fonts-wqy-microhei)
fi
if ((${#missing[@]})); then
  echo "crystalkeep: installing ${missing[*]}" >&2
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"

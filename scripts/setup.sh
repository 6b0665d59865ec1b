#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing, then configures and
# builds the given preset (default: "default"). Safe to run again: it only does what is missing.
# Prints one line per stage; the full output goes to build/<preset>.log, shown when a stage fails.
# CRYSTALKEEP_JOBS sets the number of parallel compile jobs (default: the number of processors).
set -euo pipefail
preset="${1:-default}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${CRYSTALKEEP_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "crystalkeep: CRYSTALKEEP_JOBS must be a whole number above 0, not \"$jobs\"" >&2
  exit 2
fi
mkdir -p "$root/build"
log="$root/build/$preset.log"
: >"$log"

# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          librecast-dev libbox2d-dev libcli11-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
          libsdl2-mixer-dev libfontconfig-dev fontconfig python3
          xvfb xdotool)  # the real-window test: a virtual X server and synthetic input
# scripts/bench.sh pins the benchmarks with taskset.
[[ -n "${CRYSTALKEEP_BENCH:-}" ]] && packages+=(util-linux)
# The clang presets build with clang and its sanitizer runtimes.
case "$preset" in
  clang-* | fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac
# The game's texts are Chinese: bring a CJK font when none is installed.
if ! command -v fc-list >/dev/null || [[ -z "$(fc-list :lang=zh 2>/dev/null)" ]]; then
  packages+=(fonts-wqy-microhei)
fi
install_packages "${packages[@]}"

# The game-icons set: optional; without npm, or when the fetch or the check fails, the game
# draws its own shapes and the build goes on.
if ! icons_present; then
  if command -v npm >/dev/null && command -v node >/dev/null; then
    printf 'crystalkeep: fetching the game-icons set %s ... ' "$icons_version" >&2
    if fetch_icons >>"$log" 2>&1; then
      echo "done" >&2
    else
      echo "failed; the game draws its own shapes (see $log)" >&2
    fi
  else
    echo "crystalkeep: no npm: the game draws its own shapes instead of the game-icons set" >&2
  fi
fi

cd "$root"
stage "configuring ($preset)" cmake --preset "$preset"
stage "building ($preset, $jobs jobs)" cmake --build --preset "$preset" -j "$jobs"

#!/usr/bin/env bash
# Sets up, builds and runs the game. Extra arguments go to the game; with none, it runs the
# headless autoplay demo of the default scene.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" default >&2
if (($# == 0)); then
  set -- --headless --autoplay
fi
exec "$root/build/default/crystalkeep" "$@"

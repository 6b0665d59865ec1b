#!/usr/bin/env bash
# Sets up, builds and runs the game. Extra arguments go to the game; with none, the game opens
# its window when there is a display, and otherwise says so and runs the headless autoplay demo.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" default >&2
exec "$root/build/default/crystalkeep" "$@"

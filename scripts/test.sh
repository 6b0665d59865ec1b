#!/usr/bin/env bash
# Sets up, builds and runs the test suite. `scripts/test.sh asan` runs it under the
# AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
preset="${1:-default}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" "$preset"
cd "$root"
ctest --preset "$preset"

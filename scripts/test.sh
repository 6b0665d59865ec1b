#!/usr/bin/env bash
# Sets up, builds and runs the test suite. `scripts/test.sh asan` runs it under the
# AddressSanitizer + UndefinedBehaviorSanitizer build. Prints a line per stage and the summary;
# the tests' full output goes to build/<preset>-tests.log, shown when a test fails.
set -euo pipefail
preset="${1:-default}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" "$preset"
cd "$root"
log="$root/build/$preset-tests.log"
jobs="${CRYSTALKEEP_JOBS:-$(nproc)}"
printf 'crystalkeep: testing (%s) ... ' "$preset" >&2
if ctest --preset "$preset" -j "$jobs" --output-on-failure >"$log" 2>&1; then
  echo "$(grep -E 'tests passed' "$log" | tail -n 1)" >&2
else
  echo "failed" >&2
  sed -n '/tests passed\|The following tests FAILED/,$p' "$log" >&2
  echo "---- the whole log, with each failure's output: $log ----" >&2
  exit 1
fi

#!/usr/bin/env bash
# Sets up, builds and runs the test suite. `scripts/test.sh asan` runs it under the
# AddressSanitizer + UndefinedBehaviorSanitizer build (gcc), `scripts/test.sh clang-asan` under
# clang's, with its integer checks. Prints a line per stage and the summary; the tests' full
# output goes to build/<preset>-tests.log, shown when a test fails. A sanitizer report that let
# its test go on (the integer checks) fails the run too, once every test has run.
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
# Runs killed at random moments come back from their journals (about two minutes).
if [[ "$preset" == "default" ]]; then
  "$root/scripts/kill_test.sh" "${CRYSTALKEEP_KILLS:-1000}" "$jobs"
fi
# Every test's output, passed or not, is kept in ctest's own log.
all_output="$root/build/$preset/Testing/Temporary/LastTest.log"
if [[ -f "$all_output" ]] && grep -q "runtime error:" "$all_output"; then
  echo "crystalkeep: the sanitizers reported $(grep -c "runtime error:" "$all_output") problem(s), by place:" >&2
  grep -o "[^ ]*: runtime error: .*" "$all_output" | sort | uniq -c | sort -rn | head -n 40 >&2
  echo "---- every test's output: $all_output ----" >&2
  exit 1
fi
# The browser build's test, where that build, Chromium and node are all at hand (scripts/web.sh
# test builds the page first; this run never does, it only plays the page built last).
if [[ "$preset" == default ]]; then
  page="$root/build/web/game/page"
  if [[ -f "$page/index.html" ]] && command -v chromium >/dev/null && command -v node >/dev/null; then
    printf 'crystalkeep: testing the page in headless Chromium ... ' >&2
    if "$root/tests/web/run.sh" "$page" >"$root/build/web-tests.log" 2>&1; then
      echo "$(grep -E '^# (pass|fail)' "$root/build/web-tests.log" | tr '\n' ' ')" >&2
    else
      echo "failed" >&2
      tail -n 60 "$root/build/web-tests.log" >&2
      exit 1
    fi
  else
    echo "crystalkeep: the browser test is skipped: no page built (scripts/web.sh test), or no chromium or node" >&2
  fi
fi

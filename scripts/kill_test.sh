#!/usr/bin/env bash
# Kills real headless runs with SIGKILL at random moments while they journal themselves, and
# checks each journal left behind: it must replay to every check point it recorded, and be a
# beginning of the same run played to its end (the same inputs frame for frame, the same state at
# every check point it reached).
#
#   scripts/kill_test.sh [KILLS] [JOBS]     (defaults: 1000 kills, 4 at a time)
#
# Needs a built build/default/crystalkeep (or $CRYSTALKEEP).
set -euo pipefail
kills="${1:-1000}"
jobs="${2:-4}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe="${CRYSTALKEEP:-$root/build/default/crystalkeep}"
work="$(mktemp -d "${TMPDIR:-/tmp}/crystalkeep-kills.XXXXXX")"
trap 'rm -rf "$work"' EXIT
seed=3
seconds=60
run=("$exe" --headless --autoplay --seed "$seed" --seconds "$seconds")

"${run[@]}" --record "$work/whole.ckj" >/dev/null
# The kills fall between the moment the journal exists and the end of the run.
start=$(date +%s%N)
"$exe" --headless --autoplay --seed "$seed" --seconds 0.02 --record "$work/timing.ckj" >/dev/null
floor_ms=$(( ($(date +%s%N) - start) / 1000000 ))
start=$(date +%s%N)
"${run[@]}" --record "$work/timing.ckj" >/dev/null
wall_ms=$(( ($(date +%s%N) - start) / 1000000 ))

# One kill: the run is started, killed after a random share of its wall time, and its journal
# checked. Prints "ok", "none" (killed before its journal existed) or the failure.
one() {
  local n="$1" dir="$work/k$1"
  mkdir -p "$dir"
  local span=$(( wall_ms > floor_ms ? wall_ms - floor_ms + 20 : 20 ))
  local delay_ms=$(( (RANDOM * 32768 + RANDOM) % span ))
  "${run[@]}" --record "$dir/run.ckj" >/dev/null 2>&1 &
  local pid=$!
  # From the moment the journal exists: a kill before it is no test of it.
  while [[ ! -f "$dir/run.ckj" ]] && kill -0 "$pid" 2>/dev/null; do sleep 0.002; done
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [[ ! -f "$dir/run.ckj" ]]; then
    echo none
  elif out=$("$exe" --headless --replay "$dir/run.ckj" --against "$work/whole.ckj" 2>&1); then
    echo ok
  else
    echo "kill $n after ${delay_ms} ms: $out"
  fi
  rm -rf "$dir"
}
export -f one
export work wall_ms floor_ms exe seed seconds
export RUN_ARGS="${run[*]}"

results="$work/results"
seq 1 "$kills" | xargs -P "$jobs" -I{} bash -c 'run=($RUN_ARGS); one {}' >"$results"
ok=$(grep -c '^ok$' "$results" || true)
none=$(grep -c '^none$' "$results" || true)
bad=$(grep -vc '^ok$\|^none$' "$results" || true)
echo "crystalkeep: $kills kills of a ${wall_ms} ms run: $ok journals replayed and matched the whole run, $none killed before the journal began, $bad failed" >&2
if (( bad > 0 )); then
  grep -v '^ok$\|^none$' "$results" | head -n 20 >&2
  exit 1
fi

#!/usr/bin/env bash
# Builds the benchmarks and runs the whole suite twice, pinned with taskset to one core and then
# to two, as on the small machine the game must run well on; then prints each benchmark beside
# its baseline and each target of the suite, met or not, for both runs.
#
#   scripts/bench.sh [FILTER]    FILTER: a Google Benchmark regular expression (default: all)
#
# CRYSTALKEEP_BENCH_ONE / CRYSTALKEEP_BENCH_TWO choose the cores (default "1" and "1,2"): on a
# shared machine pick idle ones. The results are kept in build/bench-1core.json and
# build/bench-2cores.json; the machine's load is printed before each run, as the figures depend
# on it. CRYSTALKEEP_JOBS sets the compile jobs (default 4).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
filter="${1:-.}"
one="${CRYSTALKEEP_BENCH_ONE:-1}"
two="${CRYSTALKEEP_BENCH_TWO:-1,2}"
CRYSTALKEEP_BENCH=1 CRYSTALKEEP_JOBS="${CRYSTALKEEP_JOBS:-4}" "$root/scripts/setup.sh" default
bench="$root/build/default/crystalkeep_bench"
if [[ ! -x "$bench" ]]; then
  echo "crystalkeep: no $bench (the build skips it without Google Benchmark, Box2D and DetourCrowd)" >&2
  exit 1
fi

run() {
  local cores="$1" out="$2"
  echo "crystalkeep: benchmarks on core(s) $cores; load: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
  # A benchmark that fails says so in the results; the suite goes on with the others.
  taskset -c "$cores" "$bench" --benchmark_filter="$filter" --benchmark_format=console \
    --benchmark_out="$out" --benchmark_out_format=json >&2 || true
}
run "$one" "$root/build/bench-1core.json"
run "$two" "$root/build/bench-2cores.json"

python3 - "$root/build/bench-1core.json" "$root/build/bench-2cores.json" <<'PY'
import json, re, sys

SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}  # to milliseconds

def load(path):
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data.get("benchmarks", []):
        name = re.sub(r"/iterations:\d+$", "", b["name"])
        out[name] = b
    return data.get("context", {}), out

def ms(b):
    return b["real_time"] * SCALE[b.get("time_unit", "ns")]

# name, what is measured, how it is read from the results, the target, and whether lower is better
def per_object_ns(b):
    return 1e9 / b["items_per_second"] if b.get("items_per_second") else None

TARGETS = [
    ("run/ours/30_waves", "steps per wall second", lambda r: r["run/ours/30_waves"]["steps_per_s"], 100000, False),
    *[(f"town_plateau/ours/{n}", "ns per monster", (lambda n: lambda r: r[f"town_plateau/ours/{n}"]["per_monster"] * 1e9)(n), 300, True)
      for n in (1000, 5000, 20000)],
    ("town_pileup/ours/20000", "p99 of a frame, ms", lambda r: r["town_pileup/ours/20000"]["p99_ms"], 20, True),
    ("town_pileup/ours/20000", "worst frame, ms", lambda r: r["town_pileup/ours/20000"]["max_ms"], 30, True),
    ("spawn/ours/1000", "ns per object", lambda r: per_object_ns(r["spawn/ours/1000"]), 60, True),
    ("spawn/ours/1000", "allocations per object", lambda r: r["spawn/ours/1000"]["allocs_per_object"], 0, True),
    ("agents_separation/5000", "DetourCrowd time / ours",
     lambda r: ms(r["agents_separation/baseline/5000"]) / ms(r["agents_separation/ours/5000"]), 20, False),
    ("navmesh/ours/map", "ms for the whole map", lambda r: ms(r["navmesh/ours/map/real_time"]), 150, True),
    ("render/ours/5000", "ms per frame", lambda r: ms(r["render/ours/5000"]), 5, True),
    ("render/ours/5000_effects", "ms per frame", lambda r: ms(r["render/ours/5000_effects"]), 8, True),
]

runs = [(label, *load(path)) for label, path in zip(("1 core", "2 cores"), sys.argv[1:])]

print()
print("Each benchmark beside its baseline (time of the baseline / time of ours; above 1: ours is faster)")
print(f"{'benchmark':44} " + " ".join(f"{label:>22}" for label, _, _ in runs))
names = sorted({n for _, _, r in runs for n in r if "/ours/" in n})
for name in names:
    base = name.replace("/ours/", "/baseline/")
    cells = []
    for _, _, r in runs:
        b, o = r.get(base), r.get(name)
        if o is None:
            cells.append("-")
        elif o.get("error_occurred"):
            cells.append("error")
        elif b is None:
            cells.append(f"{ms(o):.3f} ms")
        elif b.get("error_occurred"):
            cells.append(f"{ms(o):.3f} ms, base skipped")
        else:
            cells.append(f"{ms(o):.3f} ms, {ms(b) / ms(o):.1f}x")
    print(f"{name:44} " + " ".join(f"{c:>22}" for c in cells))

print()
print("Targets")
print(f"{'benchmark':26} {'measure':26} {'target':>10} " + " ".join(f"{label:>16}" for label, _, _ in runs))
for name, what, read, target, lower in TARGETS:
    cells = []
    for _, _, r in runs:
        try:
            v = read(r)
        except (KeyError, ZeroDivisionError, TypeError):
            cells.append("not run")
            continue
        if v is None:
            cells.append("not run")
            continue
        ok = v <= target if lower else v >= target
        cells.append(f"{v:,.3g} {'met' if ok else 'MISSED'}")
    sign = "<=" if lower else ">="
    print(f"{name:26} {what:26} {sign + ' ' + format(target, ','):>10} " + " ".join(f"{c:>16}" for c in cells))

print()
print("Allocations per warm frame in the town benchmarks (target 0)")
for name in names:
    if not name.startswith("town"):
        continue
    cells = []
    for _, _, r in runs:
        o = r.get(name)
        cells.append("-" if o is None or "allocs_per_frame" not in o else f"{o['allocs_per_frame']:.3g}")
    print(f"{name:44} " + " ".join(f"{c:>22}" for c in cells))

for label, context, _ in runs:
    print(f"{label}: load average {context.get('load_avg', '?')}, {context.get('num_cpus', '?')} CPUs")
for _, _, r in runs[:1]:
    skipped = [f"  {n}: {b.get('error_message', '')}" for n, b in sorted(r.items()) if b.get("error_occurred")]
    if skipped:
        print("Skipped, with their reasons:")
        print("\n".join(skipped))
PY

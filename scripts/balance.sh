#!/usr/bin/env bash
# The balance report: plays seeds x autoplay profiles headless, one process per core, and prints a
# table per profile (scripts/balance_report.py); writes the summaries and a picture per profile of
# each wave's demanded and delivered damage per second to the output directory.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exe="${CRYSTALKEEP:-$here/../build/default/crystalkeep}"
seeds="1-20"
jobs="$(nproc)"
out="balance-report"
profiles="full,careless,skills,talents,artifacts,blessings,clones,lairs,forest,training,crystal,defence"
extra=()

usage() {
  cat <<USAGE
usage: scripts/balance.sh [--seeds A-B|A,B,...] [--jobs N] [--profiles P,...] [--out DIR]
                          [-- extra crystalkeep flags]
  --seeds     the seeds to play (default 1-20)
  --jobs      processes at once (default: nproc)
  --profiles  full, careless, or a system name for "full without that system"
              (default: all twelve)
  --out       where the summaries and the pictures go (default ./balance-report)
  CRYSTALKEEP names the executable (default build/default/crystalkeep).
USAGE
}

while (($#)); do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --profiles) profiles="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --help | -h) usage; exit 0 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "balance.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
done
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "balance.sh: --jobs: '$jobs' is not a whole number above 0" >&2
  exit 2
fi
seed_list=()
if [[ "$seeds" =~ ^([0-9]+)-([0-9]+)$ ]]; then
  for ((s = BASH_REMATCH[1]; s <= BASH_REMATCH[2]; ++s)); do seed_list+=("$s"); done
elif [[ "$seeds" =~ ^[0-9]+(,[0-9]+)*$ ]]; then
  IFS=, read -r -a seed_list <<<"$seeds"
else
  echo "balance.sh: --seeds: '$seeds' is neither A-B nor a comma list of seeds" >&2
  exit 2
fi
[[ -x "$exe" ]] || { echo "balance.sh: no executable at $exe (build first)" >&2; exit 1; }

mkdir -p "$out/runs"
rm -f "$out"/runs/*.json
tasks=()
IFS=, read -r -a profile_list <<<"$profiles"
for p in "${profile_list[@]}"; do
  case "$p" in
    full) flags="--autoplay-profile full" ;;
    careless) flags="--autoplay-profile careless" ;;
    *) flags="--autoplay-without $p" ;;
  esac
  for s in "${seed_list[@]}"; do tasks+=("$p $s $flags"); done
done

run_one() {
  local name="$1" seed="$2"
  shift 2
  "$EXE" --headless --autoplay --seed "$seed" "$@" >"$OUT/runs/$name-$seed.json"
}
export -f run_one
export EXE="$exe" OUT="$out" EXTRA_FLAGS="${extra[*]:-}"
printf '%s\n' "${tasks[@]}" |
  xargs -P "$jobs" -L 1 bash -c 'run_one "$@" ${EXTRA_FLAGS:-}' _
python3 "$here/balance_report.py" --svg-dir "$out" "$out"/runs/*.json | tee "$out/report.txt"

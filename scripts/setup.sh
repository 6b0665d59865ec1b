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

# Runs a stage quietly: one line saying what it does, its output in the log; on failure the log's
# end is shown and the script stops.
stage() {
  local what="$1"
  shift
  printf 'crystalkeep: %s ... ' "$what" >&2
  local started=$SECONDS
  if "$@" >>"$log" 2>&1; then
    echo "done ($((SECONDS - started)) s)" >&2
  else
    echo "failed" >&2
    echo "---- the last lines of $log ----" >&2
    tail -n 40 "$log" >&2
    echo "---- the whole log: $log ----" >&2
    exit 1
  fi
}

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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The game's texts are Chinese: bring a CJK font when none is installed.
if ! command -v fc-list >/dev/null || [[ -z "$(fc-list :lang=zh 2>/dev/null)" ]]; then
  missing+=(fonts-wqy-microhei)
fi
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  stage "updating the package lists" "${sudo_cmd[@]}" apt-get update -qq
  stage "installing ${missing[*]}" env DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The game-icons set (CC BY 3.0) from the npm registry, at a pinned version checked against the
# integrity the registry published for it. Optional: without npm, or when the fetch or the check
# fails, the game draws its own shapes and the build goes on.
icons_version=1.2.4
icons_integrity="sha512-/HDDZxowXgDJcOEwPspUCq5RuDdl25OyZKdtxqqiPJQNTrWIym7r4StLzIVs77DyNzOWWhH5wDqwYR3WHeDfkg=="
icons_dir="$root/third_party/game-icons"
fetch_icons() {
  local tmp tarball sum
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' RETURN
  (cd "$tmp" && npm pack --silent "@iconify-json/game-icons@$icons_version") || return 1
  tarball="$tmp/iconify-json-game-icons-$icons_version.tgz"
  sum="$(node -e 'const f = require("fs"), c = require("crypto");
    console.log("sha512-" + c.createHash("sha512").update(f.readFileSync(process.argv[1])).digest("base64"))' "$tarball")" || return 1
  if [[ "$sum" != "$icons_integrity" ]]; then
    echo "game-icons $icons_version: integrity $sum, expected $icons_integrity"
    return 1
  fi
  mkdir -p "$tmp/unpacked"
  tar -xzf "$tarball" -C "$tmp/unpacked" --strip-components=1 || return 1
  [[ -f "$tmp/unpacked/icons.json" ]] || return 1
  echo "$icons_version" >"$tmp/unpacked/.version"
  rm -rf "$icons_dir"
  mkdir -p "$(dirname "$icons_dir")"
  mv "$tmp/unpacked" "$icons_dir"
}
if [[ "$(cat "$icons_dir/.version" 2>/dev/null)" != "$icons_version" ]]; then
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

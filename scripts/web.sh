#!/usr/bin/env bash
# The game in a browser: installs emscripten, fetches the libraries' Debian source packages at
# pinned versions (each .dsc checked against its SHA-256 here, each tarball against the .dsc),
# builds them and the game with emscripten, and serves the page on the loopback address.
#
#   scripts/web.sh          set up, build, then serve the page (prints the address to open)
#   scripts/web.sh build    set up and build only
#   scripts/web.sh serve    serve what was built
#   scripts/web.sh test     build, then play the page in headless Chromium at a phone's size
#   scripts/web.sh bench    build the benchmarks for node, run them beside the native ones
#
# Everything it fetches and builds stays in build/web/. Each step is skipped when its result is
# already there, so a second run only builds what changed. CRYSTALKEEP_JOBS sets the number of
# parallel jobs (default 3: the libraries' builds are heavy). CRYSTALKEEP_WEB_PORT sets the port.
set -euo pipefail
what="${1:-serve-after-build}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${CRYSTALKEEP_JOBS:-3}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "crystalkeep: CRYSTALKEEP_JOBS must be a whole number above 0, not \"$jobs\"" >&2
  exit 2
fi
web="$root/build/web"
mkdir -p "$web"
log="$web/web.log"
: >"$log"

# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"

# emscripten, dpkg-source to unpack and check the sources, CLI11's headers, the CJK font packed
# into the page, and the native build's own packages.
web_packages=(emscripten node-acorn dpkg-dev xz-utils cmake ninja-build libcli11-dev
              fonts-wqy-microhei)
# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Nothing may be fetched at build time: the ports cache is Debian's, frozen and empty.
export EM_FROZEN_CACHE=1

# ---- The libraries' sources, from Debian -----------------------------------------------------
# name, source package, version, SHA-256 of its .dsc.
sources=(
  "sdl2 libsdl2 2.26.5+dfsg-1 95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136"
  "freetype freetype 2.12.1+dfsg-5+deb12u4 eead829b4bc79107e8e79c4da006110dffe264f9d48b3ba02f76cf7e84b64389"
  "sdl2_ttf libsdl2-ttf 2.20.1+dfsg-2 46a54b380c3a81ddda5a62d31204621411276cafdebd97011b4ad2c0f085e64b"
  "sdl2_image libsdl2-image 2.6.3+dfsg-1 185eaaba97a90b71f2c951a60c61b7ea400129b0fefe5b9272cabd709ec0c7ed"
  "sdl2_mixer libsdl2-mixer 2.6.2+dfsg-2 ef16e515917151751644bc9413383864527bbb58707803deb683e0c91b0aacc0"
  "recast recastnavigation 1.5.1+git20210215.e75adf8-1 d50de5b6a214a7b08f48100f4788b8b241360531c2cd15a47aae7e5521f3b59e"
  "box2d box2d 2.4.1-3 d9937a4737cc75489094d5dece12f44de3f880191ab56381899a47a1de9fad6d"
  "benchmark benchmark 1.7.1-1 14113b4e003a69ed226525bdcb283c57082497dd1d581af72d84f50f1c1e59d5"
)

apt_dir="$web/apt"
# A private apt set-up: its own source list (one deb-src line), lists and cache, so the
# machine's package sources stay as they are.
apt_private() {
  apt-get -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" "$@"
}
private_lists() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt_dir/sources.list"
  apt_private update -qq
}

# Fetches one source package into build/web/src/<name>, checked, unless it is there already.
fetch_source() {
  local name="$1" package="$2" version="$3" sum="$4"
  local dl="$web/downloads" tree="$web/src/$name"
  [[ -f "$tree/.fetched" && "$(cat "$tree/.fetched")" == "$package $version" ]] && return 0
  mkdir -p "$dl"
  local upstream="${version#*:}"
  local dsc="$dl/${package}_${upstream}.dsc"
  if [[ ! -f "$dsc" ]]; then
    if ! ls "$apt_dir/lists" 2>/dev/null | grep -q Sources; then private_lists || return 1; fi
    (cd "$dl" && apt_private source --download-only "$package=$version") || return 1
  fi
  local got
  got="$(sha256sum "$dsc" | cut -d' ' -f1)"
  if [[ "$got" != "$sum" ]]; then
    echo "$dsc: SHA-256 $got, expected $sum"
    return 1
  fi
  rm -rf "$tree"
  mkdir -p "$web/src"
  # dpkg-source checks every tarball against the checksums the .dsc lists.
  dpkg-source --no-copy -x "$dsc" "$tree" || return 1
  echo "$package $version" >"$tree/.fetched"
}

fetch_sources() {
  local line
  for line in "${sources[@]}"; do
    # shellcheck disable=SC2086
    fetch_source $line || return 1
  done
}

# ---- The libraries, built with emscripten ----------------------------------------------------
prefix="$web/prefix"
# Configures, builds and installs one library into build/web/prefix, unless its stamp says it
# was built from the same source and flags.
build_library() {
  local name="$1"
  shift
  local stamp="$prefix/.built-$name" key
  key="$(cat "$web/src/$name/.fetched") $*"
  [[ -f "$stamp" && "$(cat "$stamp")" == "$key" ]] && return 0
  local dir="$web/deps/$name"
  rm -rf "$dir"
  # (Each step checks its own result: a stage's function runs where `set -e` does not apply.)
  emcmake cmake -S "$web/src/$name" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" || return 1
  cmake --build "$dir" -j "$jobs" || return 1
  cmake --install "$dir" || return 1
  echo "$key" >"$stamp"
}

build_libraries() {
  mkdir -p "$prefix"
  stage "building SDL2 for the browser" build_library sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  stage "building freetype for the browser" build_library freetype -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  stage "building SDL2_ttf for the browser" build_library sdl2_ttf -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  # Only the icons (SVG) are loaded; a PNG loader would want libpng as well.
  stage "building SDL2_image for the browser" build_library sdl2_image -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=OFF \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  stage "building SDL2_mixer for the browser" build_library sdl2_mixer -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON
  stage "building recastnavigation for the browser" build_library recast \
    -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

build_bench_libraries() {
  stage "building box2d for node" build_library box2d -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  stage "building Google Benchmark for node" build_library benchmark \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
    -DGIT_VERSION=0.0.0  # Debian's patch leaves the version to git, which a source package lacks
}

# ---- The game --------------------------------------------------------------------------------
build_game() {
  cd "$root"
  stage "configuring (web)" cmake --preset web
  stage "building the page ($jobs jobs)" cmake --build --preset web -j "$jobs"
}

setup_and_build() {
  install_packages "${web_packages[@]}"
  if command -v npm >/dev/null; then
    stage "fetching the game-icons set" fetch_icons
  fi
  stage "fetching the libraries' Debian sources" fetch_sources
  build_libraries
  build_game
}

# The simulation benchmarks, native and compiled to WebAssembly under node, side by side: each
# wasm figure is named like its native one with "wasm" for "ours" (town_plateau/wasm/1000), with
# the ratio to the native time. The page's download is measured too.
bench_filter='^town(_plateau)?/ours/(1000|5000)$'
bench_compare() {
  local native="$root/build/default/crystalkeep_bench" wasm="$web/game/crystalkeep_bench.js"
  if [[ ! -x "$native" ]]; then
    stage "building the native benchmarks" bash -c "cd '$root' && cmake --preset default && cmake --build build/default -j $jobs --target crystalkeep_bench"
  fi
  stage "building the benchmarks for node" cmake --build "$web/game" -j "$jobs" --target crystalkeep_bench
  local out="$web/bench"
  mkdir -p "$out"
  stage "running the native benchmarks" "$native" --benchmark_filter="$bench_filter" \
    --benchmark_format=json --benchmark_out="$out/native.json" --benchmark_out_format=json
  # Node's own fetch cannot read a local file, which this emscripten's loader would try.
  stage "running the benchmarks in node (WebAssembly)" node --no-experimental-fetch "$wasm" \
    --benchmark_filter="$bench_filter" --benchmark_format=json --benchmark_out="$out/wasm.json" \
    --benchmark_out_format=json
  node "$root/web/bench_report.mjs" "$out/native.json" "$out/wasm.json" "$page"
}

page="$web/game/page"
serve() {
  if [[ ! -f "$page/index.html" ]]; then
    echo "crystalkeep: no page built yet: run scripts/web.sh build" >&2
    exit 1
  fi
  exec node "$root/web/serve.mjs" "$page" "${CRYSTALKEEP_WEB_PORT:-8080}"
}

case "$what" in
  serve-after-build)
    setup_and_build
    serve
    ;;
  build) setup_and_build ;;
  serve) serve ;;
  test)
    setup_and_build
    install_packages chromium
    "$root/tests/web/run.sh" "$page"
    ;;
  bench)
    setup_and_build
    build_bench_libraries
    build_game
    bench_compare
    ;;
  *)
    echo "usage: scripts/web.sh [build|serve|test|bench]" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Plays the built page in headless Chromium (tests/web/play.test.mjs). Installs the test's npm
# packages (pinned in tests/web/package.json) into build/web/node the first time.
#   tests/web/run.sh PAGE_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
page="${1:-$root/build/web/game/page}"
node_dir="$root/build/web/node"
mkdir -p "$node_dir"
if ! cmp -s "$root/tests/web/package-lock.json" "$node_dir/package-lock.json" || [[ ! -d "$node_dir/node_modules" ]]; then
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$node_dir/"
  # The locked versions, checked against the lock's integrity; no browser is downloaded: the
  # test drives Debian's chromium.
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --silent)
fi
CK_WEB_PAGE="$page" CK_WEB_NODE_MODULES="$node_dir/node_modules" \
  node --test --test-concurrency=1 "$root/tests/web/play.test.mjs"

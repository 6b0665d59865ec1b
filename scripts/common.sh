# Sourced by scripts/setup.sh and scripts/web.sh: the stages, the Debian packages and the
# game-icons set they share. The caller sets `root` (the worktree) and `log` (the stages' log).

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

# Installs those of the named Debian packages that are missing (with sudo when not root).
install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  stage "updating the package lists" "${sudo_cmd[@]}" apt-get update -qq
  stage "installing ${missing[*]}" env DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The game-icons set (CC BY 3.0) from the npm registry, at a pinned version checked against the
# integrity the registry published for it, unpacked into third_party/game-icons unless it is there.
icons_version=1.2.4
icons_integrity="sha512-/HDDZxowXgDJcOEwPspUCq5RuDdl25OyZKdtxqqiPJQNTrWIym7r4StLzIVs77DyNzOWWhH5wDqwYR3WHeDfkg=="
icons_dir="$root/third_party/game-icons"
icons_present() {
  [[ "$(cat "$icons_dir/.version" 2>/dev/null)" == "$icons_version" ]]
}
fetch_icons() {
  icons_present && return 0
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

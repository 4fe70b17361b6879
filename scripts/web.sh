#!/usr/bin/env bash
# Builds the game for a browser into a folder of static files, and with --serve serves it on 127.0.0.1.
# Usage: scripts/web.sh [--build DIR] [--serve [--port N]]
# The libraries under it are built once per version, outside the tree (scripts/web-deps.sh).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$source_dir/build/web"
serve=false
port=8030
while [ $# -gt 0 ]; do
  case "$1" in
  --build) build="$(realpath -m "$2")"; shift 2 ;;
  --serve) serve=true; shift ;;
  --port) port="$2"; shift 2 ;;
  -h | --help) sed -n '2,4s/^# \{0,1\}//p' "$0"; exit 0 ;;
  *) echo "scripts/web.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done

for tool in emcmake emcc dpkg-source npm; do
  command -v "$tool" >/dev/null || { echo "scripts/web.sh: $tool is missing: run scripts/install-deps.sh --web" >&2; exit 2; }
done
prefix="$(bash "$source_dir/scripts/web-deps.sh")"
# The npm packages the page ships (src/web/package-lock.json), installed once per lock beside the libraries,
# so that a build after the first needs no network.
cache_root="${ZEMBRAK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zembrak-web}"
packages="$cache_root/npm-$(sha256sum "$source_dir/src/web/package-lock.json" | cut -c1-16)"
mkdir -p "$cache_root"
# One install at a time: tests run side by side may each build the page.
(
  flock 9
  if [ ! -f "$packages/.complete" ]; then
    rm -rf "$packages"
    mkdir -p "$packages"
    cp "$source_dir/src/web/package.json" "$source_dir/src/web/package-lock.json" "$packages/"
    (cd "$packages" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
      { echo "scripts/web.sh: npm could not install the page's packages into $packages" >&2; exit 1; }
    touch "$packages/.complete"
  fi
) 9>"$cache_root/.npm-lock"
# Debian's emcc runs its helpers under node with the system's modules.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$build"
log="$build/build.log"
# Quiet unless it fails; then the end of what the build said.
{ emcmake cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEMBRAK_WERROR=ON \
  -DZEMBRAK_WEB_PREFIX="$prefix" -DZEMBRAK_WEB_SYNTH="$packages/node_modules/js-synthesizer" && cmake --build "$build" -j "$(nproc)"; } >"$log" 2>&1 ||
  { tail -n 40 "$log" >&2; echo "scripts/web.sh: the build failed (all of it in $log)" >&2; exit 1; }
echo "scripts/web.sh: the page is in $build/site"

if $serve; then
  echo "Serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$build/site" "$port"
fi

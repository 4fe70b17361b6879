#!/usr/bin/env bash
# The game in a browser: builds the page (its libraries cached outside the tree), then in headless
# Chromium checks its first frame, and a frame after keys took it into stage 1, against zembrak-replay's.
set -euo pipefail
build="$1"
source="$2"
replay="$build/tools/replay/zembrak-replay"

bash "$source/scripts/web.sh" --build "$build/web"

# The driver and its pinned packages run from the build tree, so that the source tree gains no node_modules.
driver="$build/web-tests"
mkdir -p "$driver"
cp "$source"/tests/web/*.mjs "$source/tests/web/package.json" "$source/tests/web/package-lock.json" "$driver/"
if ! cmp -s "$driver/package-lock.json" "$driver/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$driver" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$driver/package-lock.json" "$driver/node_modules/.package-lock.json.installed"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
node "$driver/play_test.mjs" "$build/web/site" "$replay" "$source" "$work"

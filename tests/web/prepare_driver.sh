#!/usr/bin/env bash
# Makes DIR the web tests' driver folder: their scripts and the npm packages package-lock.json pins, installed
# there (again only when the lock changed), so that the source tree gains no node_modules.
# Usage: prepare_driver.sh DIR [SCRIPT...]   (SCRIPT: more .mjs files to put beside them)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
driver="$1"
shift
mkdir -p "$driver"
cp "$here"/*.mjs "$here/package.json" "$here/package-lock.json" "$@" "$driver/"
if ! cmp -s "$driver/package-lock.json" "$driver/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$driver" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$driver/package-lock.json" "$driver/node_modules/.package-lock.json.installed"
fi

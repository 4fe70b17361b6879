#!/usr/bin/env bash
# Makes docs/web-page.png, the README's picture of the page: the real page, built as scripts/web.sh builds
# it, played by keys into stage 1 in headless Chromium and photographed whole.
# Usage: tools/web/make-web-screenshot.sh [BUILD_DIR]   (default: build/web-screenshot)
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$source/build/web-screenshot}")"
bash "$source/scripts/web.sh" --build "$build/web"
bash "$source/tests/web/prepare_driver.sh" "$build/driver" "$source/tools/web/web_screenshot.mjs"
node "$build/driver/web_screenshot.mjs" "$build/web/site" "$source/docs/web-page.png"

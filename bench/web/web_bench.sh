#!/usr/bin/env bash
# The page measured in headless Chromium (first frame from a cold cache, frames a second and CPU in play),
# built as scripts/web.sh builds it. Usage: bench/web/web_bench.sh [ROUNDS]
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
build="$source/build/bench-web"
bash "$source/scripts/web.sh" --build "$build/web"
bash "$source/tests/web/prepare_driver.sh" "$build/driver" "$source/bench/web/web_bench.mjs"
node "$build/driver/web_bench.mjs" "$build/web/site" "${1:-5}"

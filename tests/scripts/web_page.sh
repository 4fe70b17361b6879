#!/usr/bin/env bash
# The game in a browser: builds the page (its libraries cached outside the tree), checks that its sine and
# cosine give this machine's bits over the soak's angles, then in headless Chromium checks its first frame,
# and a frame after keys took it into stage 1, against zembrak-replay's, and hears its tunes; then the links
# that open a stage or a set, a pad and the mouse; that the settings, a record and the last run the page
# keeps in the browser are there after a reload; and the stage checker it runs in a worker.
set -euo pipefail
build="$1"
source="$2"
replay="$build/tools/replay/zembrak-replay"

bash "$source/scripts/web.sh" --build "$build/web"

driver="$build/web-tests"
bash "$source/tests/web/prepare_driver.sh" "$driver"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The page computes glibc's FMA path whatever its C library; a CPU without FMA and AVX2 runs glibc's
# other path, whose last bits differ now and then, so the desktop there is not the page's measure.
if grep -qw fma /proc/cpuinfo && grep -qw avx2 /proc/cpuinfo; then
  "$build/tools/angles/zembrak-soak-angles" "$source" 4 25000 "$work/angles.txt" >/dev/null
  node "$build/web/tools/angles/zembrak-angle-check.js" "$work/angles.txt" >"$work/angle-check.txt" ||
    { cat "$work/angle-check.txt"; echo "FAIL: the page's sine or cosine differs from this machine's" >&2; exit 1; }
  tail -n1 "$work/angle-check.txt"
else
  echo "the sine and cosine are not compared: this CPU runs glibc's path without FMA"
fi
node "$driver/play_test.mjs" "$build/web/site" "$replay" "$build/tools/stagecheck/zembrak-stagecheck" "$source" "$work"
node "$driver/tunes_test.mjs" "$build/web/site"
node "$driver/links_test.mjs" "$build/web/site" "$replay" "$build/tools/stagecheck/zembrak-stagecheck" "$source" "$work"
node "$driver/pad_test.mjs" "$build/web/site" "$replay" "$source" "$work"
node "$driver/keep_test.mjs" "$build/web/site" "$replay" "$source" "$work"
node "$driver/mouse_test.mjs" "$build/web/site" "$replay" "$source" "$work"
node "$driver/checker_test.mjs" "$build/web/site" "$build/tools/stagecheck/zembrak-stagecheck" "$source" "$work"

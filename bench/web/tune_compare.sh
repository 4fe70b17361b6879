#!/usr/bin/env bash
# The page's tunes against the desktop's: stages 1 to 3 entered headless with zembrak-replay --audio, each
# stage's tune rendered by the page's synthesizer from the same cue, their levels and loudness envelopes
# compared (tune_compare.mjs). Stages 4 to 8 are left out: their enemies' shots sound over the tune.
# Usage: bench/web/tune_compare.sh [ZEMBRAK_REPLAY]   (default: build/test's)
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
replay="${1:-$source/build/test/tools/replay/zembrak-replay}"
build="$source/build/bench-web"
bash "$source/scripts/web.sh" --build "$build/web"
bash "$source/tests/web/prepare_driver.sh" "$build/driver" "$source/bench/web/tune_compare.mjs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for stage in 1 2 3; do
  # A on the title, Down to the stage on the stage select, A; then nothing, the ball held.
  { echo "1 A"; echo "3 -"; frame=5
    for _ in $(seq 2 "$stage"); do echo "$frame Down"; echo "$((frame + 2)) -"; frame=$((frame + 4)); done
    echo "$frame A"; echo "$((frame + 2)) -"; } >"$work/input.txt"
  "$replay" --root "$source" --seed 7 --frames 2000 --input "$work/input.txt" --audio "$work/desktop.wav" \
    --dump "$work/dump.jsonl"
  cue="$(grep -m1 '"start"' "$work/dump.jsonl")"
  frame="$(sed 's/^{"frame":\([0-9]*\).*/\1/' <<<"$cue")"
  tune="$(sed 's/.*\["start","\([^"]*\)".*/\1/' <<<"$cue")"
  node "$build/driver/tune_compare.mjs" "$build/web/site" "$work/desktop.wav" "$frame" "$source/$tune" 30
done

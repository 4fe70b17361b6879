#!/usr/bin/env bash
# The page's tunes against the desktop's: runs played headless with zembrak-replay --audio, their tune calls
# made to the page's synthesizer at the same frames, and the last tune of each compared (tune_compare.mjs):
# stages 1 to 3 entered and left to play their tunes for 88 s, past each one's first loop, and stage 1
# cleared by the stage checker's player, its fanfare played once after a minute of the stage's tune.
# Stages 4 to 8 are left out: their enemies' shots sound over the tune.
# Usage: bench/web/tune_compare.sh [BUILD_DIR]   (the desktop build with zembrak-replay; default build/test)
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
desktop="${1:-$source/build/test}"
replay="$desktop/tools/replay/zembrak-replay"
build="$source/build/bench-web"
bash "$source/scripts/web.sh" --build "$build/web"
bash "$source/tests/web/prepare_driver.sh" "$build/driver" "$source/bench/web/tune_compare.mjs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
compare() { # SECONDS REPLAY_ARGS...
  local seconds="$1"
  shift
  "$replay" --root "$source" "$@" --audio "$work/desktop.wav" --dump "$work/dump.jsonl"
  node "$build/driver/tune_compare.mjs" "$build/web/site" "$source" "$work/desktop.wav" "$work/dump.jsonl" "$seconds"
}
for stage in 1 2 3; do
  # A on the title, Down to the stage on the stage select, A; then nothing, the ball held.
  { echo "1 A"; echo "3 -"; frame=5
    for _ in $(seq 2 "$stage"); do echo "$frame Down"; echo "$((frame + 2)) -"; frame=$((frame + 4)); done
    echo "$frame A"; echo "$((frame + 2)) -"; } >"$work/input.txt"
  compare 90 --seed 7 --frames 6000 --input "$work/input.txt"
done
# The checker's player clears stage 1; its buttons without the closing Escape, then 10 s of the fanfare.
"$desktop/tools/stagecheck/zembrak-stagecheck" --data "$source" --seeds 1 --record "$work/clear.zrec" \
  "$source/data/stage1.txt" >/dev/null
grep -E '^[0-9]+ ' "$work/clear.zrec" | grep -v ' Esc$' >"$work/clear.txt"
end="$(sed -n 's/^end \([0-9]*\) .*/\1/p' "$work/clear.zrec")"
compare 10 --seed "$(sed -n 's/^seed //p' "$work/clear.zrec")" --frames "$((end + 600))" --input "$work/clear.txt"

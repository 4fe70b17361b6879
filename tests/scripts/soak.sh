#!/usr/bin/env bash
# A million frames of seeded random play through the real game, every frame's state checked, replays
# compared and memory watched (fewer frames under the sanitizers); and the soak's own errors.
set -uo pipefail
build="$1"
source="$2"
soak="$build/tools/soak/zembrak-soak"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

frames=1000000
if grep -q '^ZEMBRAK_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  frames=20000
fi

work="$(mktemp -d)"
fail() {
  echo "FAIL: $*" >&2
  echo "(kept $work)" >&2
  exit 1
}

# A failure leaves its input script in the current folder: here, kept for a look.
status=0
(cd "$work" && "$soak" --frames "$frames" --session-frames $((frames / 10)) --data "$source/data" \
  --require-every-stage >stdout.txt 2>stderr.txt) || status=$?
cat "$work/stdout.txt"
[ "$status" -eq 0 ] || { cat "$work/stderr.txt"; fail "the soak of $frames frames exited $status"; }
[ ! -s "$work/stderr.txt" ] || { cat "$work/stderr.txt"; fail "the soak printed on stderr"; }
grep -q "^zembrak-soak: $frames frames played" "$work/stdout.txt" || fail "the soak did not play $frames frames"

# Data without the stages cannot be soaked: one line and status 2, before any frame.
mkdir -p "$work/empty"
status=0
"$soak" --frames 10 --data "$work/empty" >"$work/out.txt" 2>"$work/err.txt" || status=$?
[ "$status" -eq 2 ] || fail "a data folder without stages gave status $status, not 2"
[ "$(wc -l <"$work/err.txt")" -eq 1 ] && grep -q "cannot take the game's data" "$work/err.txt" ||
  fail "a data folder without stages was not named in one line: $(cat "$work/err.txt")"

# A bad command line gives the usage and status 2.
for args in "--frames 0" "--frames" "--seed x" "--jump"; do
  status=0
  "$soak" $args >/dev/null 2>"$work/err.txt" || status=$?
  [ "$status" -eq 2 ] && grep -q '^usage: zembrak-soak' "$work/err.txt" || fail "'$args' gave status $status"
done
rm -rf "$work"
echo "soak: passed"

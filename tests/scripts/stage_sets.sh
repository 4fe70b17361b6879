#!/usr/bin/env bash
# Stage sets: a set played headless through --stages starts its own stage 1; a set with a broken or a
# missing stage is refused with the one line naming that file, by the game (before any window), by the
# replay and by the checker; a set is found by its name among the installed sets.
# Usage: stage_sets.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/headless_session.sh"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# The game's own stage 1 and the set's differ, so the grid tells which one is played.
set=$source/sets/masonry
cmp -s "$set/stage1.txt" "$source/data/stage1.txt" && fail "the set's stage 1 is the game's"
printf '1 A\n3 -\n5 A\n6 -\n' >"$work/start.in"
(cd "$source" && "$replay" --stages "$set" --input "$work/start.in" --frames 12 --dump "$work/set.jsonl") ||
    fail "the replay did not play the set"
want=$(tr -d '\r' <"$set/stage1.txt" | paste -sd, | sed 's/\([0-9]*\)/"\1"/g')
tail -n1 "$work/set.jsonl" | grep -q "\"Screen\":1,.*\"BlockGrid\":\[$want\]" ||
    fail "frame 11 of the set is not its stage 1 in play: $(tail -n1 "$work/set.jsonl" | head -c 300)"
(cd "$source" && "$replay" --input "$work/start.in" --frames 12 --dump "$work/own.jsonl")
tail -n1 "$work/own.jsonl" | grep -q "\"BlockGrid\":\[$want\]" && fail "without --stages the set was played"

# A set with a broken stage 3, then with stage 6 missing.
cp -r "$set" "$work/broken"
printf '0000x\r\n' >"$work/broken/stage3.txt"
line3="$work/broken/stage3.txt: row 1, column 5: 'x' is not a digit"
refused() { # WHAT EXPECTED-STATUS EXPECTED-LINE COMMAND...
    local what=$1 want=$2 line=$3
    shift 3
    local status=0
    (cd "$source" && timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY "$@") >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = "$want" ] || fail "$what: status $status, expected $want: $(cat "$work/err")"
    [ "$(cat "$work/err")" = "$line" ] || fail "$what said '$(cat "$work/err")', expected '$line'"
}
refused "zembrak --stages broken" 255 "zembrak: $line3" "$game" --stages "$work/broken"
refused "zembrak-replay --stages broken" 2 "zembrak-replay: $line3" "$replay" --stages "$work/broken" --frames 3
refused "zembrak-stagecheck broken" 1 "" "$checker" --no-play "$work/broken"
grep -qxF "  $line3" "$work/out" || fail "the checker did not name the broken stage: $(cat "$work/out")"
grep -qxF "$work/broken: the set FAILS" "$work/out" || fail "the checker passed the broken set"

cp "$set/stage3.txt" "$work/broken/stage3.txt"
rm "$work/broken/stage6.txt"
line6="$work/broken/stage6.txt: cannot read the stage file: No such file or directory"
refused "zembrak --stages missing" 255 "zembrak: $line6" "$game" --stages "$work/broken"
refused "zembrak-replay --stages missing" 2 "zembrak-replay: $line6" "$replay" --stages "$work/broken"
refused "zembrak --stages with no such set" 255 \
    "zembrak: nosuchset: no stage set of that name in $work/share/zembrak/sets or ./sets (a folder elsewhere is named by its path, as ./nosuchset)" \
    env XDG_DATA_HOME="$work/share" "$game" --stages nosuchset

# By name: the installed set beside the data; then the window would open, and there is no display.
status=0
(cd "$source" && timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --stages masonry) 2>"$work/err" || status=$?
grep -q "no display" "$work/err" || fail "--stages masonry did not get as far as the window: $(cat "$work/err")"

[ "$failed" = 0 ] && echo "PASS: a set starts its own stage 1; broken and missing stages refused with their line"
exit "$failed"

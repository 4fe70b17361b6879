#!/usr/bin/env bash
# The stage checker passes every shipped stage (each cleared by its autoplayer within 25000 play frames,
# for two seeds, on the data given by --data) and the second set (as a set, with the checker's own three
# seeds and budget), fails a broken or walled-in stage, and refuses a bad command line or a play without
# data.
set -u
build="$1"
source_dir="$2"
checker="$build/tools/stagecheck/zembrak-stagecheck"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=0
expect() {
    local want="$1"; shift
    local out
    out=$("$@" 2>&1)
    local got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: $* exited $got, expected $want"
        echo "$out"
        failed=1
        return 1
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The eight stages in two halves side by side, one for each core.
expect 0 "$checker" --data "$source_dir" --seeds 2 --budget 25000 "$source_dir"/data/stage{1,2,3,4}.txt &
first=$!
expect 0 "$checker" --data "$source_dir" --seeds 2 --budget 25000 "$source_dir"/data/stage{5,6,7,8}.txt
wait "$first" || failed=1
expect 0 "$checker" --data "$source_dir" "$source_dir/sets/masonry"

printf '00000000000000000000000000\r\n%.0s' {1..14} > "$work/short.txt"
expect 1 "$checker" --no-play "$work/short.txt"
{
    printf '00000000000000000000000000\r\n'
    printf '00006660000000000000000000\r\n00006160000000000000000000\r\n00006660000000000000000000\r\n'
    printf '00000000000000000000000000\r\n%.0s' {1..11}
} > "$work/walled.txt"
expect 1 "$checker" --no-play "$work/walled.txt"
expect 1 "$checker" --no-play "$work/missing.txt"

expect 2 "$checker"
expect 2 "$checker" --seeds 0 "$source_dir/data/stage1.txt"
expect 2 "$checker" --frobnicate "$source_dir/data/stage1.txt"
refusal=$("$checker" --frobnicate "$source_dir/data/stage1.txt" 2>&1 >/dev/null)
[ "$refusal" = "zembrak-stagecheck: unknown option '--frobnicate'
Try 'zembrak-stagecheck --help'." ] || { echo "FAIL: the refusal reads: $refusal"; failed=1; }
expect 0 "$checker" -h
# No data in the folder it starts from nor beside this build: the play is refused in one line naming both.
refusal=$(cd "$work" && env -u ZEMBRAK_DATA "$checker" "$source_dir/data/stage1.txt" 2>&1)
status=$?
[ "$status" = 2 ] && [ "$refusal" = "zembrak-stagecheck: no data/ folder in $work or $(cd "$(dirname "$checker")/.." && pwd)/share/zembrak; name the folder that holds it with --data DIR" ] ||
    { echo "FAIL: a play without data: status $status: $refusal"; failed=1; }
expect 0 env -C "$work" ZEMBRAK_DATA="$source_dir" "$checker" --seeds 1 "$source_dir/data/stage1.txt"

# The autoplayer's run, recorded: the game watches it in a window to the clear (the stage file named by its
# hash in the recording, as --stage plays it), and the input script kept beside it replays headless.
{
    printf '00000000000000000000000000\r\n%.0s' {1..3}
    printf '00000000000010000000000000\r\n'
    printf '00000000000000000000000000\r\n%.0s' {1..11}
} > "$work/one.txt"
game="$build/src/app/zembrak"
if expect 0 "$checker" --data "$source_dir" --seeds 1 --record "$work/one.zrec" --record-script "$work/one.in" \
    "$work/one.txt"; then
    [ "$(head -n1 "$work/one.zrec")" = "zembrak-recording 1" ] || { echo "FAIL: --record wrote no recording"; failed=1; }
    watched=$(cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" \
        timeout 60 "$game" --data "$source_dir" --stage "$work/one.txt" --watch "$work/one.zrec" 2>&1)
    status=$?
    [ "$status" = 0 ] && [ -z "$watched" ] || { echo "FAIL: watching the autoplayer's run: status $status: $watched"; failed=1; }
    mkdir -p "$work/root/data" && cp -r "$source_dir"/data/. "$work/root/data/" && cp "$work/one.txt" "$work/root/data/stage1.txt"
    "$build/tools/replay/zembrak-replay" --root "$work/root" --input "$work/one.in" --dump "$work/one.jsonl" ||
        { echo "FAIL: the input script does not replay"; failed=1; }
    tail -n1 "$work/one.jsonl" | grep -q '"Overlay":2,' ||
        { echo "FAIL: the input script's replay does not end on the clear: $(tail -c 300 "$work/one.jsonl")"; failed=1; }
fi
# A run that cannot be written fails the check, whatever the play did.
expect 1 "$checker" --data "$source_dir" --seeds 1 --record /dev/full "$work/one.txt"
expect 1 "$checker" --data "$source_dir" --seeds 1 --record "$work/no-such-folder/run.zrec" "$work/one.txt"

[ "$failed" -eq 0 ] && echo "stage checker: all cases as expected"
exit "$failed"

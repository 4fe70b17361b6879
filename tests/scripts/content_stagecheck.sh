#!/usr/bin/env bash
# The stage checker passes every shipped stage (each cleared by its autoplayer within 25000 play frames,
# for two seeds), fails a broken or walled-in stage, and refuses a bad command line.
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
expect 0 "$checker" --seeds 2 --budget 25000 "$source_dir"/data/stage{1,2,3,4}.txt &
first=$!
expect 0 "$checker" --seeds 2 --budget 25000 "$source_dir"/data/stage{5,6,7,8}.txt
wait "$first" || failed=1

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

[ "$failed" -eq 0 ] && echo "stage checker: all cases as expected"
exit "$failed"

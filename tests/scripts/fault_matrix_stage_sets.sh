#!/usr/bin/env bash
# Hostile stage sets: eight sparse 2 GB stage files, each far larger than a stage can be, are refused from
# their size, unread, with the line that names the first, by the game (before any window), the replay and
# the checker, which names every one.
# Usage: fault_matrix_stage_sets.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/headless_session.sh"
fail() {
    echo "FAIL: $*"
    exit 1
}

mkdir "$work/sparse"
for stage in 1 2 3 4 5 6 7 8; do
    cp "$source/data/stage$stage.txt" "$work/sparse/stage$stage.txt" 2>/dev/null ||
        cp "$source/data/stage1.txt" "$work/sparse/stage$stage.txt"
    truncate -s 2G "$work/sparse/stage$stage.txt" # a real stage at its head; sparse: it costs no disk
done
line="$work/sparse/stage1.txt: cannot read the stage file: larger than 65536 bytes"
refused() { # WHAT EXPECTED-STATUS EXPECTED-STDERR COMMAND...
    local what=$1 want=$2 expected=$3 status=0
    shift 3
    (cd "$source" && timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY "$@") >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = "$want" ] || fail "$what: status $status, expected $want: $(head -c 300 "$work/err")"
    [ "$(cat "$work/err")" = "$expected" ] || fail "$what said '$(head -c 300 "$work/err")', expected '$expected'"
    echo "$what: status $status: $(head -n1 "$work/err")"
}
refused "zembrak --stages sparse" 255 "zembrak: $line" "$game" --stages "$work/sparse"
refused "zembrak-replay --stages sparse" 2 "zembrak-replay: $line" "$replay" --stages "$work/sparse" --frames 3
refused "zembrak-stagecheck sparse" 1 "" "$checker" --no-play "$work/sparse"
[ "$(grep -c 'cannot read the stage file: larger than 65536 bytes' "$work/out")" -ge 8 ] ||
    fail "the checker did not refuse every stage: $(head -c 600 "$work/out")"
grep -qxF "$work/sparse: the set FAILS" "$work/out" || fail "the checker passed the set"
echo "PASS: a set of stage files far larger than a stage is refused unread, by each program"

#!/usr/bin/env bash
# Where the tools and the game write what they make: a picture, a dump or a sound meant for a device is
# refused before the run, and the device stays (libpng's own writer once removed what it could not write);
# a write that fails on the way (a full disk: here a limit on the size of files) is told with its cause,
# fails the run, and leaves nothing; a recording meant for /dev/stdout on a pipe is refused at start, as a
# FIFO is.
# Usage: fault_matrix_write_targets.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/headless_session.sh"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# Runs a command in $work; sets `status`, and `said` to what it wrote on stderr (and stdout, for the
# checker, whose report is its stdout). Writes to regular files are limited to `limit` blocks of 512
# bytes when it is set, with the signal that limit sends ignored, as a full disk answers a write.
# (What it says goes through a pipe, which no such limit holds back.)
limit=""
run() {
    (
        cd "$work" || exit 99
        (
            trap '' XFSZ
            [ -n "$limit" ] && ulimit -f "$limit"
            exec "$@"
        )
        echo "$?" >"$work/status"
    ) 2>&1 | cat >"$work/said"
    status=$(cat "$work/status")
    said=$(cat "$work/said")
}
ln -s "$source/data" "$work/data"

# A device the program could write to, or not, and should never take away: a link to /dev/full, and (as
# root, who may make one) a node of its own, which as root the old writer removed.
ln -s /dev/full "$work/full-link"
devices=(full-link)
if [ "$(id -u)" = 0 ] && mknod "$work/full-node" c 1 7 2>/dev/null; then
    devices+=(full-node)
else
    echo "skipped: a device node of the test's own (needs root to make one)"
fi

for device in "${devices[@]}"; do
    for output in "--shot 1:$device" "--dump $device" "--audio $device"; do
        # shellcheck disable=SC2086 # the option and its value, as two words
        run "$replay" --frames 3 $output
        [ "$status" = 2 ] || fail "replay $output: status $status, expected 2: $said"
        [ "$said" = "zembrak-replay: cannot write $work/$device: it is a device, not a regular file" ] ||
            [ "$said" = "zembrak-replay: cannot write $device: it is a device, not a regular file" ] ||
            fail "replay $output said: $said"
        [ -L "$work/full-link" ] || fail "replay $output took the link away"
        [ "$device" = full-link ] || [ -c "$work/$device" ] || fail "replay $output took the device node away"
    done
    echo "replay onto $device: $said"
done

# The disk full as the picture, the dump or the sound is written: the cause named, status 2, no file.
limit=1
for output in "--shot 1:shot.png" "--dump dump.jsonl" "--audio sound.wav"; do
    file=${output#* }
    file=${file#1:}
    # shellcheck disable=SC2086
    run "$replay" --frames 40 $output
    [ "$status" = 2 ] || fail "replay $output onto a full disk: status $status, expected 2"
    [ "$said" = "zembrak-replay: cannot write $work/$file: File too large" ] ||
        [ "$said" = "zembrak-replay: cannot write $file: File too large" ] ||
        fail "replay $output onto a full disk said: $said"
    [ -e "$work/$file" ] && fail "replay $output onto a full disk left $file"
    ls -A "$work" | grep -q '^\.[^.]' && fail "replay $output onto a full disk left $(ls -A "$work" | grep '^\.')"
done
echo "replay onto a full disk: $said"
limit=""

# The checker's run and script: a device refused, a full disk told with its cause; either fails the check.
for option in --record --record-script; do
    run "$checker" --data "$source" --seeds 1 "$option" full-link "$source/data/stage1.txt"
    [ "$status" = 1 ] && grep -qx '  cannot write full-link: it is a device, not a regular file' "$work/said" ||
        fail "stagecheck $option onto a device: status $status: $said"
    [ -L "$work/full-link" ] || fail "stagecheck $option took the link away"
    limit=0
    run "$checker" --data "$source" --seeds 1 "$option" run.txt "$source/data/stage1.txt"
    limit=""
    [ "$status" = 1 ] || fail "stagecheck $option onto a full disk: status $status, expected 1"
    [ "$(grep -c 'cannot write' "$work/said")" = 1 ] && grep -qx '  cannot write run.txt: File too large' "$work/said" ||
        fail "stagecheck $option onto a full disk did not name the fault once: $said"
    tail -n1 "$work/said" | grep -qx '  FAIL' || fail "stagecheck $option onto a full disk did not fail: $said"
    [ -e "$work/run.txt" ] && fail "stagecheck $option onto a full disk left a file"
    echo "stagecheck $option onto a full disk: $(grep 'cannot write' "$work/said")"
done
run "$checker" --data "$source" --seeds 1 --record-script script.txt "$source/data/stage1.txt"
[ "$status" = 0 ] && head -n1 "$work/script.txt" | grep -q '^# zembrak-stagecheck autoplayer' ||
    fail "stagecheck --record-script onto a disk with room: status $status: $said"

# The game's recording aimed at /dev/stdout while stdout is a pipe: refused before any window opens (with
# no display, a game that got as far as the window would end 255).
(cd "$work" && env -u DISPLAY timeout 20 "$game" --record /dev/stdout 2>"$work/said"; echo "$?" >"$work/status") | cat >/dev/null
status=$(cat "$work/status")
said=$(grep -v '^Error: XDG_RUNTIME_DIR' "$work/said")
[ "$status" = 2 ] && [ "$said" = "zembrak: the run cannot be recorded: cannot write /dev/stdout: it is a FIFO, not a regular file" ] ||
    fail "--record /dev/stdout on a pipe: status $status: $said"
echo "--record /dev/stdout on a pipe: $said"

[ "$failed" = 0 ] && echo "PASS: unfit targets refused at start, failed writes told with their cause, nothing taken away"
exit "$failed"

#!/usr/bin/env bash
# The records folder made hostile while a game plays in a real window (under Xvfb, keys from xdotool):
# the ghost's record replaced, after the title read it, by a FIFO or a link to /dev/zero; another program
# holding the folder's lock when a stage is cleared; the lock a dangling link out of the folder. The game
# plays on in each, Escape ends it, and what it could not keep is told in one line.
# Usage: fault_matrix_records.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

link_game_data
no_options_hint
start_display 1024x768 # small enough that the window opens at scale 1

write_quick_set
records="$work/share/zembrak/records"
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; cleanup' EXIT

# Stage 1 played to its clear, as the recording written at each stage's end shows, then Escape: the game
# must still take it and end with status 0.
clear_stage_one() {
    rm -f "$work/run.zrec"
    game_args=(--stages "$work/set" --record "$work/run.zrec")
    start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share"
    wait_for_window
    sleep 1 # the title has read the records
    "$@"    # what the case does to the folder meanwhile
    start_first_stage
    press_key z # launch: the ball clears the stage
    for _ in $(seq $((limit * 10))); do
        grep -q '^end ' "$work/run.zrec" 2>/dev/null && break
        sleep 0.1
    done
    sleep 0.5
    escape_ends_game
}
stage_record() { ls "$records"/stage-*-rules1.zrec 2>/dev/null | head -n1; }

# A first clear keeps the record the ghost then races.
clear_stage_one true
record=$(stage_record)
[ -n "$record" ] || fail "the first clear kept no record: $(cat "$work/stderr")"
cp "$record" "$work/record.zrec"

# The ghost's record replaced after the title read it: the stage starts all the same, without its ghost.
echo "ghost = true" >>"$work/config/zembrak/settings.ini"
for replacement in fifo /dev/zero; do
    replace() {
        rm -f "$record"
        if [ "$replacement" = fifo ]; then mkfifo "$record"; else ln -s /dev/zero "$record"; fi
    }
    clear_stage_one replace
    echo "ghost's record a $replacement: the game played on and ended; it said: $(tr '\n' '|' <"$work/stderr")"
    [ -p "$record" ] || [ -L "$record" ] || fail "the $replacement in the record's place was replaced"
    rm -f "$record"
    cp "$work/record.zrec" "$record"
done
sed -i '/^ghost = /d' "$work/config/zembrak/settings.ini"

# Another program holds the lock through the clear: the game never waits for it, Escape ends the game, and
# the record it could not keep is one line.
rm -f "$record"
(
    exec 9>>"$records/.lock"
    flock -x 9
    exec sleep 600 # holds the lock until it is killed
) >/dev/null 2>&1 &
holder=$!
sleep 0.3
clear_stage_one true
grep -qx "zembrak: $records/.lock is held by another program; the record of stage 1 is not kept" "$work/stderr" ||
    fail "a held lock was not told: $(cat "$work/stderr")"
[ -z "$(stage_record)" ] || fail "a record was written without the lock"
echo "lock held: $(cat "$work/stderr")"
kill "$holder"
wait "$holder" 2>/dev/null
holder=""

# The lock a dangling link out of the folder: never followed, nothing made there.
rm -f "$records/.lock"
ln -s "$work/outside" "$records/.lock"
clear_stage_one true
[ -e "$work/outside" ] && fail "the lock's link was followed: $work/outside was made"
grep -qx "zembrak: cannot lock $records/.lock: it is a symbolic link; the record is not kept" "$work/stderr" ||
    fail "the linked lock was not told: $(cat "$work/stderr")"
echo "lock a dangling link: $(cat "$work/stderr")"
echo "PASS: the game plays on through each hostile records folder, Escape ends it, and each fault is one line"

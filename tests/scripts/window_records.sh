#!/usr/bin/env bash
# A run of all eight stages played in a real window (under Xvfb, keys from xdotool): each clear shows the
# clear panel over the game's own frame, the eighth the run's ending over the whole field, which A leaves
# for the title; the records and their recordings are kept, the run's recording replays headless to the
# same end, and a record watched keeps no record of its own.
# Usage: window_records.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint

write_quick_set
records="$work/share/zembrak/records"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --frames 2 --shot 0:title.png) ||
    fail "the replay could not draw the title"

# Waits until the recording, written again each time a stage ends, differs from $1.
stage_ends() {
    for _ in $(seq $((limit * 10))); do
        [ "$( (cksum <"$work/run.zrec") 2>/dev/null)" != "$1" ] && return 0
        sleep 0.1
    done
    fail "no stage ended within $limit s"
}

start_display 1024x768 # small enough that the window opens at scale 1
game_args=(--stages "$work/set" --run --record "$work/run.zrec")
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share"
wait_for_window
start_first_stage
for stage in 1 2 3 4 5 6 7 8; do
    before=$( (cksum <"$work/run.zrec") 2>/dev/null)
    press_key z # launch
    stage_ends "$before"
    if [ "$stage" = 1 ]; then
        sleep 0.5
        grab first-clear
    fi
    [ "$stage" = 8 ] || press_key z # on to the next stage
done
sleep 0.5
grab last-clear
press_key z # the ending leads to the title
wait_for_picture "$work/title.png" "$tool"
escape_ends_game
grep "ending.mid" "$work/stderr" && fail "the ending's jingle did not play"

# The records: each stage's file and the run's, each a recording whose record line tells the kind, the
# time and the balls lost.
ls "$records"/stage-*-rules1.zrec >/dev/null 2>&1 || fail "no stage record in $records: $(ls -A "$records")"
run_record=$(ls "$records"/run-*-rules1.zrec 2>/dev/null) || fail "no run record in $records"
[ "$(ls "$records"/stage-*.zrec | wc -l)" = 8 ] || fail "expected the records of 8 stages"
sed -n 2p "$run_record" | grep -Eq '^# zembrak-record run [0-9a-f]{16} 0 [0-9]+ 0 [0-9]+$' ||
    fail "the run's record line is $(sed -n 2p "$run_record")"
grep -qx 'mode run' "$work/run.zrec" || fail "the recording does not say it is a run"

# The recording replays headless as a run: the eight stages in a row, to the very end the window reached.
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --stages set --input run.zrec \
    --dump dump.jsonl) 2>"$work/replay.err" || fail "the run does not replay to its end: $(cat "$work/replay.err")"
starts=$(grep -o '"start","[^"]*",3' "$work/dump.jsonl" | wc -l)
[ "$starts" = 8 ] || fail "the replay started $starts stage tunes, not 8"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --stages set --input "$run_record" \
    >/dev/null) 2>"$work/replay.err" || fail "the run's record does not replay: $(cat "$work/replay.err")"

# Each clear panel is drawn over the game's own frame, above the clear picture, and nothing else differs.
last=$(($(wc -l <"$work/dump.jsonl") - 1))
first=$(grep -n '"Overlay":2' "$work/dump.jsonl" | head -n1 | cut -d: -f1)
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --stages set --input run.zrec \
    --shot "$((first + 20)):headless-first.png" --shot "$last:headless-last.png") ||
    fail "the replay could not draw the clears"
box=$("$tool" differ "$work/first-clear.png" "$work/headless-first.png") || fail "cannot compare the first clear"
read -r left top right bottom <<<"$box"
[ "$box" != none ] || fail "the first clear shows no panel"
[ "$left" -gt 100 ] && [ "$right" -lt 540 ] && [ "$top" -gt 60 ] && [ "$bottom" -le 240 ] ||
    fail "the first clear differs from the headless frame beyond the panel: $box"
# The eighth clear's ending, the run's summary, stands over the whole field, the clear picture too.
box=$("$tool" differ "$work/last-clear.png" "$work/headless-last.png") || fail "cannot compare the last clear"
read -r left top right bottom <<<"$box"
[ "$box" != none ] && [ "$top" -lt 120 ] && [ "$bottom" -gt 360 ] ||
    fail "the eighth clear shows no ending over the field: $box"
# The run's replay ends on the title, where the ending led.
tail -n1 "$work/dump.jsonl" | grep -q '"Screen":0,' || fail "the replayed run does not end on the title"

# A record watched starts at its stage, the frames before it played unseen, and ends where it was recorded,
# its window titled with the set, the stage and the time; its end, with the clear panel, stays until a key.
# It keeps no record: a fresh data folder stays empty.
stage_record=$(ls "$records"/stage-*.zrec | head -n1)
game_args=(--stages "$work/set" --watch "$stage_record")
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/watched"
wait_for_window '^Zembrak - watching set - .*[1-8] - 0:0[0-9][.][0-9][0-9]'
for _ in $(seq $((limit * 10))); do
    xdotool getwindowname "$wid" 2>/dev/null | grep -q ' - the end (any key closes)$' && break
    kill -0 "$gamepid" 2>/dev/null || fail "the watched record closed at its end, before a key"
    sleep 0.1
done
"$tool" grab "$wid" "$work/watched-end.png" || fail "cannot grab the watched record's end"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --stages "$work/set" --input "$stage_record" \
    --shot "$(($(tail -n1 "$stage_record" | cut -d' ' -f2) - 1)):$work/watched-headless.png" >/dev/null 2>&1) ||
    fail "the replay could not draw the record's last frame"
"$tool" differ "$work/watched-end.png" "$work/watched-headless.png" >/dev/null ||
    fail "the watched record's end shows no clear panel over its last frame"
xdotool key x
for _ in $(seq $((limit * 10))); do
    kill -0 "$gamepid" 2>/dev/null || break
    sleep 0.1
done
wait "$gamepid" || fail "watching the record ended with status $?"
gamepid=""
grep -q "ended after" "$work/stderr" && fail "the record watched ended elsewhere: $(cat "$work/stderr")"
[ -z "$(ls -A "$work/watched/zembrak/records" 2>/dev/null | grep -v '^.lock$')" ] ||
    fail "watching a record kept one: $(ls -A "$work/watched/zembrak/records")"

# R on a stage's record in the records races it: the game starts again with --race and the record's file.
# Up from the first entry of the options round to Records, the seventh from the end.
game_args=(--stages "$work/set")
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share"
wait_for_window
press_key F1
xdotool key Up Up Up Up Up Up Up
sleep 0.3
press_key Return
press_key r
raced=$(raced_run)
[ -n "$raced" ] || fail "R in the records did not start a race"
sed -n 2p "$raced" | grep -Eq '^# zembrak-record stage [0-9a-f]{16} 0 ' ||
    fail "R on the first stage raced $raced: $(sed -n 2p "$raced")"
wait_for_window
escape_ends_game
echo "PASS"

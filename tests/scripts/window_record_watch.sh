#!/usr/bin/env bash
# A run recorded in a real window (under Xvfb, keys from xdotool) replays headless to the very frames the
# window showed and to the same end; watching it shows the same frames again, with its watch keys; and
# a recording that is broken, cut short, or made with other data or rules is refused before any window.
# Usage: window_record_watch.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint
draw_headless_title

# Holds a key for a moment: a key pressed and released between two frames is never seen.
press() {
    xdotool keydown "$1"
    sleep "${2:-0.2}"
    xdotool keyup "$1"
    sleep 0.2
}

# The first frame from FIRST on of the headless replay whose picture is $work/NAME.png, or nothing.
# A still scene (a lost ball waiting) shows the same picture in several frames.
frame_of() {
    local sum
    sum=$(cksum <"$work/$1.png" | cut -d' ' -f1)
    awk -v sum="$sum" -v first="$2" '$2 == sum && $1 >= first { print $1; exit }' "$work/sums"
}

start_display 1024x768 # small enough that the window opens at scale 1

# --- Record: title, stage 1, launch, move both ways, grabbing the window while the ball flies.
game_args=(--record "$work/run.zrec")
start_game_at_title SDL_AUDIODRIVER=dummy
press z
press z
sleep 0.5
press z # launch
press Left 0.6
grab during1
press Right 0.8
grab during2
sleep 0.3
grab during3
escape_ends_game
[ -s "$work/run.zrec" ] || fail "no recording written"
[ "$(head -n1 "$work/run.zrec")" = "zembrak-recording 1" ] || fail "the recording has no header"
tail -n1 "$work/run.zrec" | grep -q '^end [0-9]* [0-9a-f]\{16\}$' || fail "the recording has no end line"
grep -q '^[0-9]* Esc$' "$work/run.zrec" || fail "the Escape that ended the run is not recorded"
frames=$(tail -n1 "$work/run.zrec" | cut -d' ' -f2)

# --- Replay headless: a picture of every frame, and the end checked against the recording.
mkdir "$work/shots"
shots=()
for ((f = 0; f < frames; f++)); do shots+=(--shot "$f:shots/$f.png"); done
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input run.zrec "${shots[@]}" \
    2>"$work/replay.err") || fail "the replay did not end as the recording did: $(cat "$work/replay.err")"
(cd "$work/shots" && cksum -- *.png) | sed 's/^\([0-9]*\) [0-9]* \([0-9]*\)\.png$/\2 \1/' | sort -n >"$work/sums"

last=-1
for shot in during1 during2 during3; do
    f=$(frame_of $shot $((last + 1)))
    [ -n "$f" ] || fail "the window's $shot picture is no frame of the replay after frame $last"
    "$tool" same "$work/$shot.png" "$work/shots/$f.png" || fail "$shot and frame $f differ"
    last=$f
done
"$tool" same "$work/during1.png" "$work/during3.png" 2>/dev/null && fail "the grabs caught one picture only"

# --- Watch: fast forward, pause, step; the paused window shows the replay's frame it names.
title_frame() {
    xdotool getwindowname "$wid" | sed -n 's/.*paused at frame \([0-9]*\).*/\1/p'
}
game_args=(--watch "$work/run.zrec")
start_game SDL_AUDIODRIVER=dummy
wait_for_window '^Zembrak - watching run.zrec'
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 2.5 # into the play, as recorded
xdotool key space
sleep 0.3
paused=$(title_frame)
[ -n "$paused" ] || fail "Space did not pause: the title is '$(xdotool getwindowname "$wid")'"
sleep 0.3
[ "$(title_frame)" = "$paused" ] || fail "the run went on while paused"
grab paused
"$tool" same "$work/paused.png" "$work/shots/$paused.png" || fail "paused at frame $paused, the window shows another"
xdotool key Right
sleep 0.3
[ "$(title_frame)" = $((paused + 1)) ] || fail "Right did not step one frame: $(xdotool getwindowname "$wid")"
grab stepped
"$tool" same "$work/stepped.png" "$work/shots/$((paused + 1)).png" || fail "the stepped frame differs"
xdotool key f
xdotool key space # on, four times as fast, to the recorded end
for _ in $(seq $((limit * 10))); do
    kill -0 "$gamepid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$gamepid" 2>/dev/null && fail "the watched run did not end"
wait "$gamepid"
status=$?
gamepid=""
[ "$status" = 0 ] || fail "watching ended with status $status"
grep '^zembrak:' "$work/stderr" && fail "watching said the lines above" # e.g. an end other than recorded

# --- With keep_last_run on, a run that played a stage is kept under the XDG state folder, whole, and
# replays headless.
mkdir -p "$work/config/zembrak"
printf 'keep_last_run = true\n' >>"$work/config/zembrak/settings.ini"
game_args=()
start_game_at_title SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state"
press z
press z # Stage 1
escape_ends_game
last="$work/state/zembrak/last.zrec"
[ -s "$last" ] || fail "keep_last_run kept no run at $last"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input "$last") 2>"$work/replay.err" ||
    fail "the kept run does not replay to its end: $(cat "$work/replay.err")"
sed -i '/keep_last_run/d' "$work/config/zembrak/settings.ini"

# --- A run killed after its stage has ended keeps the recording up to that end: three balls dropped
# with Q end stage 1 in game over.
game_args=(--record "$work/killed.zrec")
start_game_at_title SDL_AUDIODRIVER=dummy
press z
press z
for _ in 1 2 3; do
    press q
    sleep 2.2 # the next ball comes after 120 frames
done
kill -9 "$gamepid"
wait "$gamepid" 2>/dev/null
gamepid=""
[ -s "$work/killed.zrec" ] || fail "a run killed after game over left no recording"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input killed.zrec --dump killed.jsonl) \
    2>"$work/replay.err" || fail "the killed run's recording does not replay to its end: $(cat "$work/replay.err")"
tail -n1 "$work/killed.jsonl" | grep -q '"Overlay":1,' || fail "the killed run's recording does not reach game over"

# --- Refusals: one line naming the fault, exit 2, and no window (there is no display to open one on). A
# run to race is refused with the very line a run to watch is.
refused() {
    local file=$1 expected=$2 status=0 option
    for option in --watch --race; do
        status=0
        # In the language the run was recorded in, as start_game gives it: the lettered pictures are data too.
        (cd "${3:-$work}" && env -u DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8 \
            SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state" "$game" $option "$file") 2>"$work/refusal$option" ||
            status=$?
        [ "$status" = 2 ] || fail "$option $file: status $status, expected 2: $(cat "$work/refusal$option")"
        [ "$(wc -l <"$work/refusal$option")" = 1 ] ||
            fail "$option $file said more than one line: $(cat "$work/refusal$option")"
        grep -qF -- "$expected" "$work/refusal$option" ||
            fail "$option $file: '$(cat "$work/refusal$option")' lacks '$expected'"
    done
    cmp -s "$work/refusal--watch" "$work/refusal--race" ||
        fail "--race $file: '$(cat "$work/refusal--race")', not --watch's '$(cat "$work/refusal--watch")'"
}
sed 's/^\([0-9]*\) Left$/\1 Lefty/' "$work/run.zrec" >"$work/corrupt.zrec"
line=$(grep -n ' Lefty$' "$work/corrupt.zrec" | head -n1 | cut -d: -f1)
col=$(($(grep ' Lefty$' "$work/corrupt.zrec" | head -n1 | cut -d' ' -f1 | wc -c) + 1))
refused "$work/corrupt.zrec" "corrupt.zrec:$line:$col: unknown button 'Lefty'"
head -n -1 "$work/run.zrec" >"$work/cut.zrec"
refused "$work/cut.zrec" "cut.zrec:$(($(wc -l <"$work/cut.zrec") + 1)):1: the recording stops before its 'end' line"
sed 's/^rules 1$/rules 7/' "$work/run.zrec" >"$work/rules.zrec"
refused "$work/rules.zrec" "rules.zrec was recorded under rules version 7; this game plays rules version 1"
mkdir "$work/other"
cp -r "$source/data" "$work/other/data"
printf '\r\n' >>"$work/other/data/stage4.txt" # read the same by the game, yet other bytes
refused "$work/run.zrec" "run.zrec was recorded with other data: ./data/stage4.txt holds other bytes" "$work/other"
printf '0 A\n5 -\n' >"$work/script.in"
refused "$work/script.in" "script.in is an input script, not a recording"

# The headless replay refuses the same files with the same line.
status=0
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input cut.zrec) 2>"$work/refusal" || status=$?
[ "$status" = 2 ] || fail "zembrak-replay --input cut.zrec: status $status"
grep -q "cut.zrec:[0-9]*:1: the recording stops before its 'end' line" "$work/refusal" ||
    fail "zembrak-replay --input cut.zrec: $(cat "$work/refusal")"
echo "PASS: recorded in the window, replayed to the same frames and end, watched with its keys, bad files refused"

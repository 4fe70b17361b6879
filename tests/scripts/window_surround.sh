#!/usr/bin/env bash
# The surround in a real window under Xvfb at 1920 x 1080: the window opens at 2x with the border and the
# side panel, the field inside it is the headless frame pixel for pixel, and on a stage the panel names the
# stage and runs its clock; the pointer still chooses the stage select's entry drawn under it, through the
# surround, and the run it records replays headless to its end.
# Usage: window_surround.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"

surround=1
need_screen_tool
link_game_data
no_options_hint
(cd "$work" && "$replay" --frames 2 --shot 0:expected.png) || fail "the replay could not draw the title"
start_display 1920x1080
start_window_manager

# At 2x the field's top-left pixel is the window's (16, 16), and the panel's lines are 40 window rows apart
# from its top, 16 rows down; line $1 of the panel, as a picture.
panel_line() {
    "$tool" crop "$work/shot.png" 1320 $((16 + 40 * $1)) 400 40 "$work/$2.png" || fail "cannot cut panel line $1"
}
grab_window() {
    "$tool" grab "$wid" "$work/shot.png" || fail "cannot grab the window"
}
press() {
    xdotool keydown "$1"
    sleep 0.3
    xdotool keyup "$1"
    sleep 0.3
}

start_game SDL_AUDIODRIVER=dummy
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
window_becomes 1744x992 || fail "the window opened at $(geometry), not 1744x992 (the field at 2x and its panel)"
for _ in $(seq 50); do
    grab_window
    "$tool" crop "$work/shot.png" 16 16 1280 960 "$work/field.png" &&
        "$tool" unscale "$work/field.png" "$work/frame.png" >"$work/scale" 2>"$work/why" &&
        "$tool" same "$work/frame.png" "$work/expected.png" 2>"$work/why" && break
    sleep 0.1
done
"$tool" same "$work/frame.png" "$work/expected.png" || fail "the field in the surround is not the headless title: $(cat "$work/why")"

# Stage 1 from the stage select's first line; the clock runs while the ball is held.
press z
press z
sleep 1
grab_window
panel_line 1 name1
panel_line 2 blank
panel_line 3 clock1
sleep 0.5
grab_window
panel_line 1 name1-later
panel_line 3 clock2
"$tool" same "$work/name1.png" "$work/blank.png" 2>/dev/null && fail "the panel names no stage"
"$tool" same "$work/name1.png" "$work/name1-later.png" || fail "the stage's name changed while it was played"
"$tool" same "$work/clock1.png" "$work/clock2.png" 2>/dev/null && fail "the panel's clock stood still on a stage"
escape_ends_game

# Again, recorded, the pointer choosing the stage select's second line (frame row 16 to 31, window row 48
# to 79): the stage it starts is named otherwise, and the recording replays headless to the same end and
# the same field.
game_args=(--record "$work/run.zrec")
start_game SDL_AUDIODRIVER=dummy
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
press z
xdotool mousemove --window "$wid" 60 70
sleep 0.2
xdotool mousemove --window "$wid" 62 66
sleep 0.3
xdotool click 1
sleep 0.3
xdotool click 1
sleep 1
grab_window
panel_line 1 name2
"$tool" same "$work/name2.png" "$work/blank.png" 2>/dev/null && fail "the panel names no stage after a click"
"$tool" same "$work/name2.png" "$work/name1.png" 2>/dev/null &&
    fail "a click on the stage select's second line did not start another stage than its first"
"$tool" crop "$work/shot.png" 16 16 1280 960 "$work/field.png" &&
    "$tool" unscale "$work/field.png" "$work/played.png" >/dev/null ||
    fail "the field in play is not the frame at 2x"
escape_ends_game
frames=$(tail -n1 "$work/run.zrec" | cut -d' ' -f2)
[ -n "$frames" ] || fail "no recording written"
mkdir "$work/shots"
shots=()
for f in $(seq 0 $((frames - 1))); do shots+=(--shot "$f:shots/$f.png"); done
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input run.zrec "${shots[@]}") 2>"$work/replay.err" ||
    fail "the recording made with the surround does not replay to its end: $(cat "$work/replay.err")"
sum=$(cksum <"$work/played.png" | cut -d' ' -f1)
(cd "$work/shots" && cksum -- *.png) | grep -q "^$sum " || fail "the field in play is no frame of the headless replay"
echo "PASS: the 2x window holds the field and its panel; the field is the headless frame; the panel names the stage and runs its clock; the pointer chooses through the surround"

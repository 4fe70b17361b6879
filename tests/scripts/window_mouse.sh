#!/usr/bin/env bash
# Mouse steering in a real window under Xvfb: on a stage the bar comes under the pointer, the arrow keys
# take the bar over until the pointer moves again, and then it follows the pointer once more; F11 leaves
# the bar where it was until the pointer moves.
# Usage: window_mouse.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
start_display 1920x1080
start_window_manager
start_game SDL_AUDIODRIVER=dummy
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null

# The bar's centre column on the frame now. A held ball's bar is hidden in every third frame, so a blank
# grab is tried again after a wait of random length: grabs that take a whole number of three frames
# would otherwise all land on hidden frames.
bar_x() {
    for _ in $(seq 10); do
        "$tool" grab "$wid" "$work/shot.png" && "$tool" unscale "$work/shot.png" "$work/frame.png" >/dev/null || return
        local x
        x=$("$tool" bar "$work/frame.png")
        [ "$x" != none ] && { echo "$x"; return; }
        sleep "0.0$((RANDOM % 40 + 10))"
    done
    echo none
}

# Waits up to 5 s for the bar's centre to come within 4 pixels (the dead zone) of a frame column.
bar_reaches() {
    local target=$1 x
    for _ in $(seq 50); do
        x=$(bar_x)
        [ "$x" != none ] && [ $((x - target)) -le 4 ] && [ $((target - x)) -le 4 ] && return 0
        sleep 0.1
    done
    echo "the bar is at $x, not under the pointer at $target"
    return 1
}

# The window shows the frame at 2x, so frame column x is window column 2x. The pointer steers once it
# has moved over the stage, so each place is reached by two moves.
point_at() {
    xdotool mousemove --window "$wid" $((2 * $1 + 1)) 900
    sleep 0.1
    xdotool mousemove --window "$wid" $((2 * $1)) 900
}

# Z leaves the title, Z again starts Stage1; the ball stays held on the bar, which moves with it.
for _ in 1 2; do
    xdotool keydown z
    sleep 0.3
    xdotool keyup z
    sleep 0.3
done
[ "$(bar_x)" = 320 ] || fail "the stage did not start with the bar at 320"

point_at 100
bar_reaches 100 || fail "the bar did not follow the pointer to the left"
point_at 500
bar_reaches 500 || fail "the bar did not follow the pointer to the right"

# The keys take over: the bar leaves the resting pointer and stays where the keys put it.
xdotool keydown Left
sleep 0.5
xdotool keyup Left
sleep 0.5
moved=$(bar_x)
[ "$moved" != none ] && [ "$moved" -lt 480 ] || fail "the Left key did not move the bar away from the pointer ($moved)"
sleep 0.5
[ "$(bar_x)" = "$moved" ] || fail "the resting pointer pulled the bar back from the keys"

point_at 400
bar_reaches 400 || fail "the bar did not follow the pointer once it moved again"

# F11 moves the frame under the resting pointer, in and out of fullscreen: the bar stays where it was.
for size in 1920x1080 1280x960; do
    at=$(bar_x)
    xdotool key F11
    window_becomes $size || fail "F11 left the window at $(geometry), expected $size"
    sleep 1
    now=$(bar_x)
    [ "$now" = "$at" ] || fail "F11 to $size moved the bar from $at to $now under the resting pointer"
done
# The pointer steers again once moved; a window manager still settling the window may take its first move.
followed=""
for _ in 1 2 3; do
    point_at 200
    bar_reaches 200 >/dev/null && followed=yes && break
done
[ -n "$followed" ] || fail "the bar did not follow the pointer moved after F11"

escape_ends_game
echo "PASS: the bar follows the pointer, gives way to the keys, and follows again; F11 leaves it be"

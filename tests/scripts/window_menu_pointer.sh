#!/usr/bin/env bash
# The pointer on the menus in a real window (under Xvfb): a click on the title starts; over "Stage4" on
# the stage select the pointer takes the cursor there, and a click on it starts Stage 4 (not Stage 1);
# in the pause menu the pointer over "back to the title" takes the cursor there. The run's recording,
# buttons only, replays headless to the same end.
# Usage: window_menu_pointer.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint
# Headless: the title, the stage select with the cursor on Stage4, and Stage 4's first frame.
printf '1 A\n2 -\n4 Down\n5 -\n6 Down\n7 -\n8 Down\n9 -\n12 A\n13 -\n' >"$work/stage4.in"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input stage4.in --frames 16 \
    --shot 0:title.png --shot 10:select4.png --shot 13:stage4.png) ||
    fail "the replay could not draw the menus"

# Waits up to 5 s for the window to show $1 in its first $2 rows (all of them by default).
shows() {
    for _ in $(seq 50); do
        grab now
        same now "$1" "${2:-480}" && return 0
        sleep 0.1
    done
    return 1
}
click() {
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
}

start_display 1024x768 # scale 1: window pixels are frame pixels
game_args=(--record "$work/run.zrec")
start_game_at_title SDL_AUDIODRIVER=dummy

# --- A click on the title starts.
xdotool mousemove --window "$wid" 320 300
click
# --- Over "Stage4" (the fourth line, y 48 to 63) the cursor comes to it, and stays there.
xdotool mousemove --window "$wid" 20 50
sleep 0.1
xdotool mousemove --window "$wid" 24 56
shows select4 || fail "the pointer over Stage4 did not take the cursor there"
# --- A click on it starts Stage 4: its blocks, above the bar and the blinking ball, are the headless ones.
click
shows stage4 400 || fail "a click on Stage4 did not start Stage 4"

# --- The pause menu: the pointer over its second picture takes the cursor there (the field under it may
# hold shots, so the recording tells).
press_key x
xdotool mousemove --window "$wid" 300 400
sleep 0.1
xdotool mousemove --window "$wid" 310 410
sleep 1

escape_ends_game
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input run.zrec --dump dump.json) \
    2>"$work/replay.err" || fail "the recording does not replay to the run's end: $(cat "$work/replay.err")"
grep -q '"Screen":1,"Overlay":0,"MenuCursor":3' "$work/dump.json" ||
    fail "in the replayed recording the pointer's click never started Stage 4"
grep -q '"Screen":1,"Overlay":3,"MenuCursor":1' "$work/dump.json" ||
    fail "the pointer over the pause menu's second entry did not take the cursor there"
echo "PASS: a click started from the title; the pointer took the cursor to Stage4, its click started Stage 4; the pause menu followed it; the recording replays"

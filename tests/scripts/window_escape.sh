#!/usr/bin/env bash
# The game in a real X window (under Xvfb): a 640 x 480 window titled "Zembrak", centred, that Escape
# closes with exit status 0.
# Usage: window_escape.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

[ -d "$source/data" ] && ln -s "$source/data" "$work/data"
start_display
start_game SDL_AUDIODRIVER=dummy # no sound card here

wait_for_window
[ "$(xdotool getwindowname "$wid")" = "Zembrak" ] || fail "window title is '$(xdotool getwindowname "$wid")'"
geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry" | grep -q "Geometry: 640x480" || fail "window is not 640x480: $geometry"
echo "$geometry" | grep -q "Position: 192,144" || fail "window is not centred on 1024x768: $geometry"

xdotool windowfocus --sync "$wid" 2>/dev/null
escape_ends_game
echo "PASS: window opened, Escape ended the game with status 0"

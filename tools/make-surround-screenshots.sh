#!/usr/bin/env bash
# Makes the README's screenshots of the frame's surround: a stage in play and the stage select in a 1x window,
# and the picture fitted to a 1366 x 768 screen in fullscreen, by playing the real game under Xvfb.
# Usage: tools/make-surround-screenshots.sh [BUILD_DIR]   (default: build; needs zembrak and the tests'
# zembrak-screentool, Xvfb, openbox and xdotool)
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
source=$top
. "$top/tests/scripts/lib/window_session.sh"

tool=$(cd "$build" && pwd)/tests/zembrak-screentool
[ -x "$tool" ] || fail "no screen tool at $tool"
surround=1
link_game_data
no_options_hint
mkdir -p "$top/docs"
press() { press_key "$1"; }

start_display 1024x768 # the window opens at 1x with its panel
start_game SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
press z
press Down
press Down
sleep 0.3
"$tool" grab "$wid" "$top/docs/surround-stage-select.png" || fail "cannot grab the window"
press Up
press Up
press z
press z # launch
sleep 2.5
"$tool" grab "$wid" "$top/docs/surround-play.png" || fail "cannot grab the window"
escape_ends_game
kill "$xvfb" && wait "$xvfb" 2>/dev/null

start_display 1366x768
start_window_manager
echo "fullscreen = true" >>"$work/config/zembrak/settings.ini"
start_game SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
window_becomes 1366x768 || fail "fullscreen left the window at $(geometry)"
sleep 1
press z
press z
press z
sleep 2
"$tool" grab "$top/docs/fit-1366x768.png" || fail "cannot grab the screen"
escape_ends_game
echo "surround screenshots written to $top/docs"

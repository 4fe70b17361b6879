#!/usr/bin/env bash
# Makes the README's screenshots of what only the window shows (the options, the controls, the quit
# prompt, a notice) by playing the real game under Xvfb and grabbing its window at scale 1.
# Usage: tools/make-window-screenshots.sh [BUILD_DIR]   (default: build; needs zembrak and the tests'
# zembrak-screentool, Xvfb and xdotool)
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
source=$top
. "$top/tests/scripts/lib/window_session.sh"

tool=$(cd "$build" && pwd)/tests/zembrak-screentool
[ -x "$tool" ] || fail "no screen tool at $tool"
link_game_data
no_options_hint
mkdir -p "$top/docs"

shoot() { "$tool" grab "$wid" "$top/docs/$1.png" || fail "cannot grab the window"; }
press() { press_key "$1"; }

start_display 1024x768
start_game SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1

# A notice over the title: the volume one step down.
press minus
shoot notice
sleep 2
press equal
sleep 2

# The options over the stage select, the cursor on the music's volume; then the controls.
press z
press F1
for _ in 1 2 3; do press Down; done
shoot options
for _ in 1 2 3 2 3; do press Down; done
press Return
shoot controls
press Escape
press Escape

# The prompt over Stage 1.
press z
sleep 0.5
xdotool key Escape
sleep 0.5
shoot quit-prompt
escape_ends_game
echo "window screenshots written to $top/docs"

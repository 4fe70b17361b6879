#!/usr/bin/env bash
# Makes the README's screenshots of what only the window shows (the options, the controls, the quit
# prompt, a notice, the stage editor, the stage sets, the clear panel, a race, the records, a run's
# ending, and the title and a game over lettered for a rebound key) by playing the real game under Xvfb
# and grabbing its window at scale 1.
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
for _ in 1 2 3 2 3 1; do press Down; done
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

# The stage editor on a copy of the second set's Funnel: a block put beside another (the overlap the
# checker reports, marked), kind 4 chosen, and the autoplayer's result on the edit.
cp "$top/sets/masonry/stage4.txt" "$work/funnel.txt"
game_args=(--edit "$work/funnel.txt")
start_game SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
xdotool key 8
xdotool mousemove --window "$wid" $((8 + 24 * 13 + 6)) $((24 * 1 + 6)) click 1
sleep 0.2
xdotool key 4 F6
sleep 15
xdotool mousemove --window "$wid" $((8 + 24 * 7 + 6)) $((24 * 10 + 6))
sleep 0.3
shoot editor
# Its play: F5, the edit as Stage1.
xdotool mousemove 1000 740
press F5
sleep 0.5
shoot editor-play
press Escape
press Escape
sleep 0.5
xdotool key Escape Escape
sleep 0.5

# The stage sets, from the options: the game's own, and the second set, installed beside the data.
ln -s "$top/sets" "$work/sets"
press F1
press Up
press Up
press Up
press Return
shoot stage-sets
press Escape
press Escape
escape_ends_game
# The records, on a stage of one block in the ball's first flight: its clear, with the clear panel; a race
# against that clear's ghost (the faint ball and bar), the player's bar stepping aside; the records.
for row in $(seq 15); do
    if [ "$row" = 14 ]; then printf '00000000000000000100000000\r\n'; else printf '00000000000000000000000000\r\n'; fi
done >"$work/one.txt"
game_args=(--stage "$work/one.txt")
start_game SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8 XDG_DATA_HOME="$work/share"
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
press z
press z
press z
sleep 1.2
shoot clear-panel
escape_ends_game
echo "ghost = true" >>"$work/config/zembrak/settings.ini"
start_game SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8 XDG_DATA_HOME="$work/share"
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
press z
press z
# The record launched half a second into its stage, as the press above takes: its ball is in flight now;
# the player's bar steps aside and launches too, a moment behind.
xdotool keydown Right
sleep 0.15
xdotool keyup Right
xdotool keydown z
sleep 0.1
shoot race
xdotool keyup z
press F1
for _ in $(seq 12); do press Down; done
press Return
shoot records
press Escape
press Escape
escape_ends_game
# A run's ending: eight stages of one block each, in the ball's first flight, played in a row.
mkdir "$work/ones"
for stage in 1 2 3 4 5 6 7 8; do
    cp "$work/one.txt" "$work/ones/stage$stage.txt"
done
game_args=(--stages "$work/ones" --run)
start_game SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8 XDG_DATA_HOME="$work/share"
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
press z
press z
for stage in 1 2 3 4 5 6 7 8; do
    press z # launch
    sleep 1.5
    [ "$stage" = 8 ] || press z
done
shoot ending
escape_ends_game
# A on Space: the title names it, and so does the game over, with the retry on X beside it.
echo "key_a = Space" >>"$work/config/zembrak/settings.ini"
game_args=()
start_game SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
shoot title-keys
press space
press space
for _ in 1 2 3; do
    press q
    sleep 2.2
done
sleep 0.5
shoot game-over-retry
escape_ends_game
echo "window screenshots written to $top/docs"

#!/usr/bin/env bash
# The stage editor in a real window (under Xvfb): zembrak --edit on a new file; kinds placed with the
# mouse (the palette, a click, a drag) and with the keys (digits, arrows, Space, Enter); one placement
# undone, one block cleared; Ctrl+S writes the file the game's own reader reads as the edit. F5 plays the
# edit, unsaved change and all, as Stage1, frame for frame as the game plays that file headless; Escape
# and the prompt's Escape come back to the editor with the edit and its undo history; leaving with a
# change not saved asks, and Escape there leaves the file as it was.
# Usage: window_stage_editor.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint
stage=$work/mine.txt

# A stage as rows of digits: `row R C K ...` puts kind K in column C of row R (all from 0).
stage_text() {
    local -a rows
    for r in $(seq 0 14); do rows[r]=00000000000000000000000000; done
    while [ $# -ge 3 ]; do
        local r=$1 c=$2 k=$3
        rows[r]=${rows[r]:0:c}$k${rows[r]:c+1}
        shift 3
    done
    for r in $(seq 0 14); do printf '%s\r\n' "${rows[r]}"; done
}
saved_blocks=(1 0 8 1 2 8 1 4 8 1 6 8 1 8 8 1 10 8 6 12 5 6 14 6)
stage_text "${saved_blocks[@]}" >"$work/expected.txt"
stage_text "${saved_blocks[@]}" 10 20 1 >"$work/expected-played.txt"

# The game's own reader on a stage file: the grid the headless game holds once Stage1 has started.
printf '1 A\n3 -\n5 A\n6 -\n' >"$work/start.in"
game_reads() { # STAGE-FILE ROOT-NAME
    mkdir -p "$work/$2/data"
    cp -r "$source"/data/. "$work/$2/data/"
    cp "$1" "$work/$2/data/stage1.txt"
    (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --root "$2" --input start.in \
        --frames 12 --dump "$2.jsonl") || fail "the replay could not play $1"
    tail -n1 "$work/$2.jsonl" | sed 's/.*"BlockGrid":\[\([^]]*\)\].*/\1/'
}
rows_of() { tr -d '\r' <"$1" | paste -sd, | sed 's/\([0-9]*\)/"\1"/g'; }

# Clicks and drags on frame pixels: the window opens at scale 1 on this screen, at the top left.
click() { xdotool mousemove --window "$wid" "$1" "$2" click "${3:-1}"; sleep 0.1; }
cell_x() { echo $((8 + 24 * $1 + 6)); }
cell_y() { echo $((24 * $1 + 6)); }

start_display 1024x768
game_args=(--edit "$stage")
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share"
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
# The editor opens over the title once the game has drawn its first frame.
draw_headless_title
# It is up when the picture is not the title's (nor the black of a window yet to draw) and Right moves
# the editor's cursor, which the title would not answer.
up=0
for _ in $(seq $((limit * 5))); do
    grab empty
    if ! same empty title; then
        xdotool key Right
        sleep 0.2
        grab moved
        same moved empty || { up=1; break; }
    fi
    sleep 0.1
done
[ "$up" = 1 ] || fail "the editor did not open over the title"

# --- The mouse: kind 3 from the palette, a click; kind 8 by its key, a drag along row 1 (it lays whole,
# separate blocks: every other column).
click $((8 + 64 * 3 + 24)) $((360 + 16))
grab before-click
click "$(cell_x 2)" "$(cell_y 3)"
grab placed
same placed before-click && fail "a click on the field placed nothing"
xdotool key 8
xdotool mousemove --window "$wid" "$(cell_x 0)" "$(cell_y 1)" mousedown 1
for column in $(seq 1 10); do
    xdotool mousemove --window "$wid" "$(cell_x "$column")" "$(cell_y 1)"
    sleep 0.03
done
xdotool mouseup 1
sleep 0.1

# --- The keys, from the cursor the pointer left on row 1, column 10: Space places, Enter places.
xdotool key 5 Down Down Down Down Down Right Right space
xdotool key 6 Right Right Return
xdotool key 9 Down space
# One undone (the 9), one cleared (the 3, by the right button on its right half).
xdotool key ctrl+z
click $(($(cell_x 2) + 24)) "$(cell_y 3)" 3
xdotool key ctrl+s
sleep 0.3
[ -f "$stage" ] || fail "Ctrl+S wrote no file"
cmp -s "$stage" "$work/expected.txt" ||
    fail "the saved file differs from the edit: $(diff <(cat -A "$stage") <(cat -A "$work/expected.txt"))"
[ "$(game_reads "$stage" saved)" = "$(rows_of "$work/expected.txt")" ] ||
    fail "the game reads the saved file otherwise than it was edited"

# --- F5 with a change not saved: the game plays the edit as it stands, as Stage1.
xdotool key 1
click "$(cell_x 20)" "$(cell_y 10)"
xdotool mousemove 1000 740 # off the window, where the pointer steers no bar
mkdir -p "$work/shots"
shots=()
for f in $(seq 0 59); do shots+=(--shot "$f:shots/$f.png"); done
game_reads "$work/expected-played.txt" played >/dev/null
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --root played --input start.in \
    --frames 60 "${shots[@]}") || fail "the replay could not draw the edit's stage"
xdotool key F5
shown=""
for _ in $(seq 50); do
    sleep 0.1
    grab playing
    sum=$(cksum <"$work/playing.png" | cut -d' ' -f1)
    shown=$( (cd "$work/shots" && cksum -- *.png) | awk -v s="$sum" '$1 == s { print $3; exit }')
    [ -n "$shown" ] && break
done
[ -n "$shown" ] || fail "F5 did not show the edit as Stage1, as the game plays it headless"

# --- Escape, and the prompt's Escape: back in the editor, the edit and its history intact.
press_key Escape
press_key Escape
sleep 0.5
kill -0 "$gamepid" 2>/dev/null || fail "Escape on the edit's stage ended the game"
xdotool key ctrl+s
sleep 0.3
cmp -s "$stage" "$work/expected-played.txt" || fail "the edit came back from its play changed"
xdotool key ctrl+z ctrl+s
sleep 0.3
cmp -s "$stage" "$work/expected.txt" || fail "the undo history did not come back from the play"
xdotool key ctrl+y ctrl+shift+z ctrl+s
sleep 0.3
cmp -s "$stage" "$work/expected-played.txt" || fail "Ctrl+Y did not do the step again"
xdotool key ctrl+z ctrl+s

# --- Leaving with a change not saved asks; its Escape leaves the file as it was, and the title shows.
click "$(cell_x 22)" "$(cell_y 12)"
sleep 0.2
grab unsaved
xdotool key Escape
sleep 0.3
grab asking
same asking unsaved && fail "leaving with a change not saved did not ask"
kill -0 "$gamepid" 2>/dev/null || fail "the question on leaving ended the game"
xdotool key Escape
sleep 0.5
cmp -s "$stage" "$work/expected.txt" || fail "leaving without saving changed the file"
[ -e "$stage.unsaved" ] && fail "a declined edit was kept"
key_ends_game Escape
echo "PASS: placed with the mouse and the keys, undone, cleared, saved as the game reads it; F5 and back"

#!/usr/bin/env bash
# The options screen in a real window (under Xvfb): the title tells of F1 until the options have been
# opened once (and says so in the settings file); F1 opens them over the frame and holds the game still,
# Escape or F1 closes them and the game's own frame is back as it was; an entry changed there is applied
# at once and saved, by the keys or the mouse; Quit the game ends it with status 0.
# Usage: window_options.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
# The title, and the stage select with the cursor on Stage2, as the headless game draws them.
printf '1 A\n2 -\n4 Down\n5 -\n' >"$work/select.in"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input select.in --frames 12 \
    --shot 0:title.png --shot 10:select.png) || fail "the replay could not draw the title and the stage select"

press() { press_key "$1"; }

start_display 1024x768 # the window opens at scale 1, so grabs compare with headless frames as they are
start_game SDL_AUDIODRIVER=dummy
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null

# --- The title's line on F1 comes once the title has been up a moment, low on the left: above it the
# title is the game's own.
for _ in $(seq $((limit * 10))); do
    grab hint
    same hint title 440 && break
    sleep 0.1
done
same hint title 440 || fail "the window never showed the title"
sleep 1
grab hint
same hint title && fail "the title shows no line on the options"

# --- F1 opens the options; the line is then gone for good.
press F1
grab options
same options hint && fail "F1 opened nothing"
settings_say "options_hint = false" || fail "opening the options did not save 'options_hint = false'"
press Escape
kill -0 "$gamepid" 2>/dev/null || fail "Escape in the options ended the game"
grab closed
same closed title || fail "after Escape the title is not the game's own (the options or the line stayed)"

# --- Over the stage select: the game stands still under the options (Down moves their cursor, not the
# game's), and F1 closes them with the frame back exactly as it was.
press z
press Down
wait_for_picture "$work/select.png" "$tool"
press F1
grab select-options
same select-options select && fail "F1 over the stage select opened nothing"
press Down
press Down
grab select-options-moved
same select-options-moved select-options && fail "Down did not move the options' cursor"
press F1
grab select-closed
same select-closed select || fail "after F1 the stage select differs from the game's own: it did not stand still"

# --- An entry applies and saves at once: the options' sound section, Mute, turned on with Enter.
press F1
for _ in 1 2 3 4 5 6; do press Down; done # from Language past Fullscreen, Scale, the frame, Music and Effects to Mute
press Return
settings_say "mute = true" || fail "Mute in the options did not save 'mute = true'"
# The mouse: a click on Mute's row (the tenth row, headings included, 20 pixels each from y 56) turns it
# back. The window is at scale 1, so its pixels are the frame's.
xdotool mousemove --window "$wid" 150 200
sleep 0.1
xdotool mousemove --window "$wid" 150 246
sleep 0.2
xdotool click 1
settings_say "mute = false" || fail "a click on Mute in the options did not save 'mute = false'"

# --- Quit the game, the last entry (Up from the first wraps to it), ends the game as Escape does.
press Escape
press F1
press Up
key_ends_game Return
echo "PASS: the title told of F1 until the options opened; F1 and Escape opened and closed them over a still game; Mute applied and saved by key and by click; Quit the game ended it"

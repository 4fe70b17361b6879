#!/usr/bin/env bash
# The frame in a real window under Xvfb at 1920 x 1080, without a window manager and then with one: the
# window opens at twice the size, F11 fills the screen, and in both the picture, scaled back down, is the
# headless frame; the options' scale resizes the window at once.
# Usage: window_display.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint # the title as the replay draws it, without the line on the options
# The title as the headless game draws it: what the window must show.
(cd "$work" && "$replay" --frames 2 --shot 0:expected.png) || fail "the replay could not draw the title"

start_display 1920x1080

# Tries for a few seconds, since the window manager frames, sizes and maps the window in its own time:
# the picture grabbed (the window, or the whole screen) must undo its scale into the expected frame.
shows_frame() {
    local what=$1 scale=$2
    for _ in $(seq 50); do
        if "$tool" grab $what "$work/shot.png" 2>/dev/null &&
            "$tool" unscale "$work/shot.png" "$work/frame.png" >"$work/scale" 2>"$work/why" &&
            grep -q "^scale $scale " "$work/scale" && "$tool" same "$work/frame.png" "$work/expected.png" 2>"$work/why"; then
            return 0
        fi
        sleep 0.1
    done
    cat "$work/scale" "$work/why"
    return 1
}

# First with no window manager at all, as in a kiosk or a bare X session: nobody acts on a request for
# fullscreen, so the game must fill the screen itself.
start_game SDL_AUDIODRIVER=dummy
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
shows_frame "$wid" 2 || fail "the 2x window does not show the frame without a window manager"
xdotool key F11
window_becomes 1920x1080 || fail "F11 without a window manager left the window at $(geometry)"
# The screen itself, as the player sees it, not only the window's own pixels.
shows_frame "" 2 && grep -q '^scale 2 at 320,60$' "$work/scale" ||
    fail "fullscreen without a window manager does not show the frame at 2x, centred on black"
xdotool key F11
window_becomes 1280x960 || fail "F11 again without a window manager left the window at $(geometry)"
shows_frame "$wid" 2 || fail "the window back from fullscreen does not show the frame"
# The options' Scale, past Language and Fullscreen, resizes the window at once: Automatic, then 1x.
for key in F1 Down Down Right; do press_key $key; done
window_becomes 640x480 || fail "Scale 1x in the options left the window at $(geometry)"
press_key Right
window_becomes 1280x960 || fail "Scale 2x in the options left the window at $(geometry)"
press_key Escape
settings_say "scale = 2" || fail "the scale chosen in the options was not saved"
sed -i '/^scale = /d' "$work/config/zembrak/settings.ini"
escape_ends_game
# A game that starts in fullscreen, as the settings file of the last run may say, fills the screen too.
echo "fullscreen = true" >>"$work/config/zembrak/settings.ini"
start_game SDL_AUDIODRIVER=dummy
wait_for_window
window_becomes 1920x1080 || fail "a game started fullscreen without a window manager is at $(geometry)"
shows_frame "" 2 && grep -q '^scale 2 at 320,60$' "$work/scale" ||
    fail "a game started fullscreen without a window manager does not show the frame at 2x, centred on black"
escape_ends_game
sed -i '/^fullscreen = true$/d' "$work/config/zembrak/settings.ini"

start_window_manager
start_game SDL_AUDIODRIVER=dummy
wait_for_window
size=$(geometry)
[ "$size" = 1280x960 ] || fail "the window opened at $size, expected 1280x960 (twice the frame)"
shows_frame "$wid" 2 || fail "the 2x window does not show the frame"

xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key F11
window_becomes 1920x1080 || fail "F11 left the window at $(geometry), expected 1920x1080"
shows_frame "" 2 || fail "fullscreen does not show the frame at 2x, centred on black"
grep -q '^scale 2 at 320,60$' "$work/scale" || fail "fullscreen frame placed at $(cat "$work/scale")"

# Alt+Enter toggles back.
xdotool key alt+Return
window_becomes 1280x960 || fail "Alt+Enter left the window at $(geometry), expected 1280x960"

escape_ends_game
echo "PASS: 2x window and fullscreen show the headless frame, with a window manager and without; F11 and Alt+Enter toggle; the options resize the window"

#!/usr/bin/env bash
# The picture fitted to a 1366 x 768 screen under Xvfb: fullscreen, left to choose its own scale, fits the
# surround to the screen's height (whole pixels would fill 65 % of it), and the field inside is the headless
# frame scaled sharp: each pixel a whole block, at most one blended pixel between two, in the frame alone
# too.
# Usage: window_fit.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint
(cd "$work" && "$replay" --frames 2 --shot 0:expected.png) || fail "the replay could not draw the title"
start_display 1366x768
start_window_manager
echo "fullscreen = true" >>"$work/config/zembrak/settings.ini"

# Tries for a few seconds while the window manager fills the screen: the screen's picture, PW x PH picture
# pixels with the frame at (FX, FY), must be the frame scaled sharp and fill at least 90 % of the height.
fits_sharp() {
    for _ in $(seq 50); do
        if "$tool" grab "$work/shot.png" 2>/dev/null &&
            "$tool" sharp "$work/shot.png" "$work/expected.png" "$@" >"$work/sharp" 2>"$work/why"; then
            local rows
            rows=$(sed -n 's/^sharp: the frame fills \([0-9]*\) of 768 rows$/\1/p' "$work/sharp")
            [ -n "$rows" ] && [ "$rows" -ge 692 ] && return 0
            echo "the frame fills $(cat "$work/sharp")" >"$work/why"
        fi
        sleep 0.1
    done
    cat "$work/why"
    return 1
}

# The surround: 882 x 496 picture pixels over the screen, the field 8 in from its left and top.
surround=1
start_game SDL_AUDIODRIVER=dummy
wait_for_window
window_becomes 1366x768 || fail "fullscreen left the window at $(geometry)"
fits_sharp 882 496 8 8 || fail "the surround is not fitted sharp to 1366 x 768"
escape_ends_game

# The frame alone: 640 x 480 at 1.6, bars beside it.
surround=0
echo "surround = false" >>"$work/config/zembrak/settings.ini"
start_game SDL_AUDIODRIVER=dummy
wait_for_window
window_becomes 1366x768 || fail "fullscreen left the window at $(geometry)"
fits_sharp 854 480 107 0 || fail "the frame alone is not fitted sharp to 1366 x 768"
escape_ends_game
echo "PASS: on 1366 x 768 the surround and the frame alone are fitted to the height, sharp"

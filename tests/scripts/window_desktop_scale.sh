#!/usr/bin/env bash
# The desktop's own scale on X11, where windows count in device pixels: under Xvfb at 3840 x 2160 the
# window opens at the largest whole scale that fits (4x); with Xft.dpi at 288 in the X resources (a 3x
# desktop) the frame's pixels count as logical ones, so it opens at 1x logical, 3x in X pixels; and
# GDK_SCALE=2 wins over Xft.dpi, so `--scale 1` gives 2x in X pixels. `--scale 8`, larger than the
# screen, opens at 4x with one line that says so; with --fullscreen the window takes the screen, silently.
# Usage: window_desktop_scale.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

link_game_data
start_display 3840x2160

# Each row: the X resources (- for none), GDK_SCALE (- for unset), the game's arguments, the window's
# size in X pixels.
while IFS='|' read -r resources gdk_scale arguments size; do
    if [ "$resources" = - ]; then
        xprop -root -remove RESOURCE_MANAGER
    else
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf '%b' "$resources")"
    fi
    read -ra game_args <<<"$arguments"
    if [ "$gdk_scale" = - ]; then
        start_game SDL_AUDIODRIVER=dummy
    else
        start_game SDL_AUDIODRIVER=dummy GDK_SCALE="$gdk_scale"
    fi
    wait_for_window
    window_becomes "$size" ||
        fail "resources '$resources', GDK_SCALE $gdk_scale, '$arguments': window $(geometry), expected $size"
    escape_ends_game
done <<'ROWS'
-|-||2560x1920
Xft.dpi:\t288\n|-||1920x1440
Xft.dpi:\t288\n|2|--scale 1|1280x960
ROWS

xprop -root -remove RESOURCE_MANAGER
game_args=(--scale 8)
start_game SDL_AUDIODRIVER=dummy
wait_for_window
window_becomes 2560x1920 || fail "--scale 8 on a 3840 x 2160 screen: window $(geometry), expected 2560x1920"
escape_ends_game
[ "$(cat "$work/stderr")" = "zembrak: scale 8 does not fit this screen; the window opens at scale 4" ] ||
    fail "--scale 8 on a 3840 x 2160 screen: stderr reads: $(cat "$work/stderr")"
game_args=(--scale 8 --fullscreen)
start_game SDL_AUDIODRIVER=dummy
wait_for_window
window_becomes 3840x2160 || fail "--scale 8 --fullscreen: window $(geometry), expected 3840x2160"
escape_ends_game
grep -q "scale" "$work/stderr" && fail "--scale 8 --fullscreen told of the scale: $(cat "$work/stderr")"
echo "PASS: the window counts the frame in the desktop's logical pixels (Xft.dpi, GDK_SCALE), and a scale
larger than the screen opens at the largest that fits"

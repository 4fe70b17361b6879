#!/usr/bin/env bash
# The game's window carries its 64-pixel icon (as _NET_WM_ICON): clear corners, an opaque middle.
# Usage: window_icon.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

command -v xprop >/dev/null || fail "xprop is not installed (scripts/install-deps.sh --tests)"
[ -d "$source/data" ] && ln -s "$source/data" "$work/data"
start_display
start_game SDL_AUDIODRIVER=dummy
wait_for_window

# One number a line: width, height, then 64 x 64 pixels as 0xAARRGGBB, row by row.
xprop -id "$wid" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr ',' '\n' | tr -d ' ' >"$work/icon"
[ "$(sed -n 1,2p "$work/icon" | tr '\n' ' ')" = "64 64 " ] || fail "no 64 x 64 icon: $(head -c 200 "$work/icon")"
[ "$(wc -l <"$work/icon")" -eq $((2 + 64 * 64)) ] || fail "the icon has $(wc -l <"$work/icon") numbers"
pixel() { sed -n "$((3 + $2 * 64 + $1))p" "$work/icon"; }
for corner in "0 0" "63 0" "0 63" "63 63"; do
    [ $(($(pixel $corner) >> 24)) -eq 0 ] || fail "corner $corner is not clear: $(pixel $corner)"
done
[ $(($(pixel 32 32) >> 24)) -eq 255 ] || fail "the middle is not opaque: $(pixel 32 32)"

escape_ends_game
echo "PASS: the window carries the game's 64 x 64 icon"

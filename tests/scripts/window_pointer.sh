#!/usr/bin/env bash
# The pointer over the real window under Xvfb, as the X server draws it: shown on the title, hidden while
# a stage is played, shown in the pause, hidden again on going back to play, and shown on the title the
# pause menu returns to.
# Usage: window_pointer.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"

tool=$(cd "$build" && pwd)/tests/zembrak-screentool
[ -x "$tool" ] || fail "no screen tool at $tool"
ln -s "$source/data" "$work/data"
start_display
start_game SDL_AUDIODRIVER=dummy
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null

# Moves the pointer a little over the window, as a hand does.
wiggle() {
    xdotool mousemove --window "$wid" 300 200
    sleep 0.1
    xdotool mousemove --window "$wid" 310 205
}

# Waits up to $limit s for the pointer to be as asked ("shown" or "hidden") where it is now.
pointer_is() {
    local now=""
    for _ in $(seq $((limit * 10))); do
        now=$("$tool" pointer) || return 1
        [ "$now" = "$1" ] && return 0
        sleep 0.1
    done
    echo "the pointer is $now"
    return 1
}

# Holds KEY until the picture changes.
press() {
    local shown
    shown=$(window_digest)
    xdotool keydown "$1"
    changes_from "$shown" >/dev/null || fail "$1 changed nothing on the $2"
    xdotool keyup "$1"
    sleep 0.3
}

wiggle
pointer_is shown || fail "no pointer over the title"
start_first_stage
wiggle
pointer_is hidden || fail "the pointer shows over a stage in play"
press x stage
pointer_is shown || fail "no pointer in the pause"
press z "pause menu" # its first entry goes back to play
pointer_is hidden || fail "the pointer shows once play goes on"
press x stage
press Down "pause menu"
press z "pause menu" # its second entry returns to the title
wiggle
pointer_is shown || fail "no pointer on the title the pause menu returned to"

escape_ends_game
echo "PASS: the pointer shows on the title and in the pause, and hides while a stage is played"

#!/usr/bin/env bash
# The pointer over the real window under Xvfb, as the X server draws it: shown on the title, hidden while
# a stage is played, shown in the pause, hidden again on going back to play, and on the game-over screen
# hidden until it moves.
# Usage: window_pointer.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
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
# Three self-destructs (Q), each once the ball is back on the bar, end the game on the game-over screen,
# which stands still: a menu, where the pointer hidden in play stays hidden until it moves.
for _ in 1 2 3; do
    xdotool keydown q
    sleep 0.3
    xdotool keyup q
    sleep 3
done
[ "$(for _ in $(seq 8); do window_digest; sleep 0.12; done | sort -u | wc -l)" -eq 1 ] ||
    fail "three self-destructs did not end the game"
pointer_is hidden || fail "the pointer came back on the game-over screen before it moved"
wiggle
pointer_is shown || fail "no pointer once it moved on the game-over screen"

escape_ends_game
echo "PASS: the pointer shows on the title, in the pause and once it moves on the game-over screen, and hides in play"

#!/usr/bin/env bash
# The real game under Xvfb, a stage playing with its tune and cues. Focus lost: the game stands still
# while its audio device runs on, and keys sent meanwhile do not move the bar once the focus is back. Window
# closed while the sound plays: status 0 at once, no line of its own on stderr (in a sanitizer build, no
# leak).
# Usage: window_focus_and_close.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"
link_game_data
audio="$work/audio.raw"
start_display
start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null

start_first_stage
blink=$(window_digest)
other=$(changes_from "$blink") || fail "the held ball does not blink while the window has the focus"
# Stage1 has no shooting blocks: only the held ball changes, between these two pictures.
printf '%s\n' "$blink" "$other" | sort >"$work/before"
pictures() { # the distinct pictures among a dozen grabs over a second and more
    for _ in $(seq 12); do
        window_digest
        sleep 0.12
    done | sort -u
}

# The focus goes to the root window, as when another window is chosen.
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ {print $4}')"
sleep 0.3
bytes_then=$(stat -c %s "$audio")
[ "$(pictures | wc -l)" -eq 1 ] || fail "the game goes on without the focus"
# Arrows typed meanwhile go to the other window; none may reach the game once the focus is back.
for _ in $(seq 20); do xdotool key Left; done
xdotool keydown Left
sleep 0.5
xdotool keyup Left
bytes_now=$(stat -c %s "$audio")
[ "$bytes_now" -gt "$bytes_then" ] || fail "the audio device stopped with the focus"

xdotool windowfocus --sync "$wid" 2>/dev/null
changes_from "$(window_digest)" >/dev/null || fail "the game does not go on once the focus is back"
pictures | comm -13 "$work/before" - | grep -q . &&
    fail "the bar moved on keys typed while the window was in the background"

# Z launches the ball (a cue) and the tune plays on; then the window's close button.
xdotool keydown z
sleep 0.2
xdotool keyup z
sleep 0.3
"$python" "$lib/close_window.py" "$wid" || fail "cannot ask the window to close"
asked=$(date +%s%N)
# A hang in the shutdown is cut short by a watchdog; `wait` itself sees the very moment the game ends.
(sleep "$limit" && kill -9 "$gamepid" 2>/dev/null) &
watchdog=$!
wait "$gamepid"
status=$?
ended=$(date +%s%N)
gamepid=""
kill "$watchdog" 2>/dev/null
[ "$status" -eq 137 ] && fail "the game still ran $limit s after its window was closed"
[ "$status" -eq 0 ] || fail "exit status $status after the window was closed, expected 0"
# In a sanitizer build a leak also changes the status; its report, or a line of the game's, is a fault.
grep -qE '^zembrak: |ERROR: |runtime error' "$work/stderr" && fail "unexpected lines on stderr"
echo "PASS: still without the focus while the audio device ran on; closed with status 0 in $(((ended - asked) / 1000000)) ms"

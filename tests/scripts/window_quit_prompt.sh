#!/usr/bin/env bash
# The executable's layer in a real window (under Xvfb): Escape on a stage asks and holds the game still
# under its prompt, another key takes the game back, a second Escape ends it with status 0; on the title
# a platform key's notice shows over the frame and goes again, leaving the game's own frame.
# Usage: window_quit_prompt.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint
draw_headless_title

start_display 1024x768 # the window opens at scale 1, so grabs compare with headless frames as they are
start_game_at_title SDL_AUDIODRIVER=dummy

# --- A notice: M mutes and says so over the title, then the title alone shows again.
xdotool key m
sleep 0.3
grab notice
same notice title && fail "M showed no notice over the title"
sleep 2
grab after-notice
same after-notice title || fail "the notice did not go: the title differs from the headless one"

# --- The prompt: a stage with the ball in flight, so that every frame of a running game differs; Escape;
# the game standing still under the prompt.
start_first_stage
xdotool keydown z
sleep 0.2
xdotool keyup z
grab playing
xdotool key Escape
sleep 0.4
grab prompt1
same prompt1 playing && fail "Escape on a stage showed no prompt"
# The ball moves in every frame while the game runs; under the prompt nothing does.
for i in 2 3 4; do
    sleep 0.15
    grab "prompt$i"
    same "prompt$i" prompt1 || fail "the frame changed under the prompt: the game did not stand still"
done
kill -0 "$gamepid" 2>/dev/null || fail "the game ended on the first Escape"

# Another key takes the game back, and the prompt's frame goes.
xdotool key shift
sleep 0.4
kill -0 "$gamepid" 2>/dev/null || fail "the game ended on a key other than Escape"
changed=0
for _ in $(seq 20); do
    grab back
    same back prompt1 || { changed=1; break; }
    sleep 0.1
done
[ "$changed" = 1 ] || fail "the prompt stayed after another key"

[ -n "${KEEP_SHOTS:-}" ] && cp "$work"/prompt1.png "$work"/notice.png "$KEEP_SHOTS"/
escape_ends_game
echo "PASS: a notice came and went; the prompt held the game still, another key went on, Escape twice ended it"

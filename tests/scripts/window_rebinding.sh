#!/usr/bin/env bash
# A key rebound in the options plays (under Xvfb): A is put on K in the controls by pressing K; the
# window's own keys are refused there with a line; then K leaves the title and starts Stage1 as Z did, Z
# does nothing, the stage select's help names K, the choice is saved, and the run's recording replays
# headless to the same end, since a rebinding changes which key sets a button, never what a button does.
# Usage: window_rebinding.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint
printf '1 A\n2 -\n' >"$work/select.in"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input select.in --frames 6 \
    --shot 0:title.png --shot 4:select.png) || fail "the replay could not draw the title and the stage select"

press() { press_key "$1"; }

start_display 1024x768
game_args=(--record "$work/run.zrec")
start_game SDL_AUDIODRIVER=dummy
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
wait_for_picture "$work/title.png" "$tool"

# --- The options' Controls entry, then A's row: past Language, Fullscreen, Scale, the five of the sound.
press F1
for _ in 1 2 3 4 5 6 7 8; do press Down; done
press Return
for _ in 1 2 3 4; do press Down; done # past Left, Right, Up and Down
press Return
grab waiting
press m # the window's: refused, and still waiting
grab refused
same refused waiting && fail "M while waiting for a key showed no line"
grep -q "mute = true" "$work/config/zembrak/settings.ini" 2>/dev/null && fail "M while waiting for a key muted the sound"
press k
settings_say "key_a = K" || fail "pressing K did not save 'key_a = K'"
press Escape
press Escape
sleep 0.3
grab closed
same closed title || fail "the title did not come back after the options"

# --- Z is no longer A; K is.
press z
grab after-z
same after-z title || fail "Z still leaves the title"
press k
# The stage select, its help naming K where it named Z: the stage list is the game's, the help not.
for _ in $(seq $((limit * 10))); do
    grab select-k
    same select-k select 128 && break
    sleep 0.1
done
same select-k select 128 || fail "K did not leave the title for the stage select"
same select-k select && fail "the stage select's help still names Z for A"
press k
grab stage
same stage select && fail "K did not start the stage"
press k # launches the ball
sleep 1
escape_ends_game

(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input run.zrec --dump dump.json) \
    2>"$work/replay.err" || fail "the recording does not replay to the run's end: $(cat "$work/replay.err")"
grep -q '"Screen":1,.*"BallMode":2' "$work/dump.json" || fail "in the replayed run K never launched the ball"
echo "PASS: A rebound to K in the controls (M refused); K played as A, Z did not, the help named K; the recording replays"

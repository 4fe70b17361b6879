#!/usr/bin/env bash
# A key rebound in the options plays (under Xvfb): A is put on K in the controls by pressing K; the
# window's own keys are refused there with a line; then the title names K, K leaves it and starts Stage1
# as Z did, Z does nothing, the stage select's help names K, the choice is saved, and the run's recording
# replays headless to the same end, since a rebinding changes which key sets a button, never what a
# button does. Started again in English with K saved, the title, the pause picture and the clear picture
# name K, each the picture the generator letters for K, pixel for pixel, and the clear panel names it.
# Usage: window_rebinding.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint
printf '1 A\n2 -\n' >"$work/select.in"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input select.in --frames 6 \
    --shot 0:title.png --shot 4:select.png) || fail "the replay could not draw the title and the stage select"

# The data folder with the screen pictures the generator letters for K, in Japanese and, in a folder of
# its own, in English: the game's pictures for a player whose A is on K.
generator=$(cd "$build" && pwd)/tools/assetgen/zembrak-assetgen
mkdir -p "$work/k/data" "$work/k-en/data"
cp -r "$source/data/." "$work/k/data/"
"$generator" --keys K Up Down "$work/k/data" || fail "the generator could not letter the pictures for K"
cp -r "$work/k/data/." "$work/k-en/data/"
cp "$work"/k/data/en/* "$work/k-en/data/"
headless() { SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" "$@"; }
headless --root "$work/k" --frames 2 --shot "0:$work/title-k.png" ||
    fail "the replay could not draw the title lettered for K"
same title-k title && fail "the title lettered for K is the usual one"

press() { press_key "$1"; }
# Presses KEY until the window's picture changes, waiting 2 s for it each time. Just after the title shows,
# the game letters its other pictures for K; a slow build takes seconds over it, and a key pressed and let
# go before its next frame is one the game never sees held.
advance() {
    grab before-advance
    for _ in 1 2 3 4 5; do
        press "$1"
        for _ in $(seq 10); do
            grab after-advance
            same after-advance before-advance || return 0
            sleep 0.2
        done
    done
    fail "$1 did not move the window on from its picture"
}

start_display 1024x768
game_args=(--record "$work/run.zrec")
start_game_at_title SDL_AUDIODRIVER=dummy

# --- The options' Controls entry, then A's row: past Language, Fullscreen, Scale, the frame, the five of the sound.
press F1
for _ in 1 2 3 4 5 6 7 8 9; do press Down; done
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
same closed title-k || fail "the title after the options does not name K as the generator letters it"

# --- Z is no longer A; K is.
press z
grab after-z
same after-z title-k || fail "Z still leaves the title"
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
# --- In English, with K saved: the title, then the pause picture over Stage1 (three frames running, as
# the held ball blinks), each as the generator letters it for K.
printf '1 A\n2 -\n4 A\n5 -\n8 B\n9 -\n' >"$work/pause.in"
shots=()
for f in 20 21 22; do shots+=(--shot "$f:$work/pause-k-$f.png"); done
headless --root "$work/k-en" --input "$work/pause.in" --frames 23 "${shots[@]}" ||
    fail "the replay could not draw the English pause menu lettered for K"
game_args=()
start_game SDL_AUDIODRIVER=dummy LANGUAGE=en
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
wait_for_picture "$work/title-k.png" "$tool"
advance k
advance k
press x
shows_one_of paused pause-k-20 pause-k-21 pause-k-22 || fail "the English pause picture does not name K as the generator letters it"
escape_ends_game

# --- A set of stages with no block, each cleared in its first frame: the clear picture below the clear
# panel is the generator's for K.
mkdir "$work/empty"
for stage in 1 2 3 4 5 6 7 8; do
    for _ in $(seq 15); do printf '00000000000000000000000000\r\n'; done >"$work/empty/stage$stage.txt"
done
printf '1 A\n2 -\n4 A\n5 -\n' >"$work/clear.in"
# Two frames running, as the held ball blinks under the picture.
headless --root "$work/k-en" --stages "$work/empty" --run --input "$work/clear.in" --frames 12 \
    --shot "10:$work/clear-k-10.png" --shot "11:$work/clear-k-11.png" ||
    fail "the replay could not draw the clear lettered for K"
headless --root "$work" --stages "$work/empty" --run --input "$work/clear.in" --frames 12 --shot "10:$work/clear-z.png" ||
    fail "the replay could not draw the usual clear"
game_args=(--stages "$work/empty" --run)
start_game SDL_AUDIODRIVER=dummy LANGUAGE=en XDG_DATA_HOME="$work/share"
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
wait_for_picture "$work/title-k.png" "$tool"
advance k
advance k
sleep 0.5
grab cleared
lettered=""
for f in 10 11; do
    box=$("$tool" differ "$work/cleared.png" "$work/clear-k-$f.png")
    read -r _ _ _ bottom <<<"$box"
    [ "$box" != none ] && [ "$bottom" -le 236 ] && lettered=yes
done
[ -n "$lettered" ] || fail "below the clear panel the window is not the clear lettered for K (differing box: $box)"
same cleared clear-z && fail "the clear still names Z"
escape_ends_game

echo "PASS: A rebound to K in the controls (M refused); K played as A, Z did not, the title, the help, the pause and clear pictures named K; the recording replays"

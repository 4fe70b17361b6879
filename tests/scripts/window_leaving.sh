#!/usr/bin/env bash
# Trying a stage again and leaving it for the title (under Xvfb): at a game over the window offers the
# player's B as a retry above the game's own picture, and B starts the stage afresh; the quit prompt's T
# leads back to the title; both go through the game's own buttons, so the run's recording replays
# headless to the same end, the retry and the way back in it. In a run, whose game over ends it, B
# tries the stage lost again too.
# Usage: window_leaving.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint

# Headless: the title, Stage1 just started (three frames running, as the held ball blinks), and the game
# over after three self-destructs.
printf '1 A\n2 -\n4 A\n5 -\n10 L\n11 -\n140 L\n141 -\n270 L\n271 -\n' >"$work/over.in"
shots=(--shot 0:title.png --shot 400:over.png)
for f in 5 6 7; do shots+=(--shot "$f:play-$f.png"); done
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input over.in --frames 402 "${shots[@]}") ||
    fail "the replay could not draw the title, the stage and the game over"

# Whether the window shows Stage1 as it starts.
on_fresh_stage() {
    for _ in $(seq 20); do
        grab now
        for f in 5 6 7; do same now "play-$f" && return 0; done
        sleep 0.05
    done
    return 1
}

start_display 1024x768 # scale 1: grabs compare with headless frames as they are
game_args=(--record "$work/run.zrec")
start_game_at_title SDL_AUDIODRIVER=dummy
start_first_stage
on_fresh_stage || fail "Stage1 did not start"

# --- Three balls lost to Q: the game over, with the retry offered above its picture.
for _ in 1 2 3; do
    press_key q
    sleep 2.2
done
sleep 0.5
grab over-window
box=$("$tool" differ "$work/over-window.png" "$work/over.png")
read -r _ top _ bottom <<<"$box"
[ "$box" != none ] || fail "the game over offers no retry"
[ "$top" -ge 200 ] && [ "$bottom" -le 240 ] ||
    fail "the game over is not the game's own picture with one line above it (differing box: $box)"

# --- B: the same stage afresh.
press_key x
on_fresh_stage || fail "B at the game over did not start Stage1 again"

# --- Escape, then T: the title.
press_key Escape
grab prompt
same prompt now && fail "Escape on the stage showed no prompt"
press_key t
wait_for_picture "$work/title.png" "$tool"
key_ends_game Escape

(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input run.zrec --dump dump.json) \
    2>"$work/replay.err" || fail "the recording does not replay to the run's end: $(cat "$work/replay.err")"
# The states the replay went through, in order: the game over, Stage1 afresh by way of the title and the
# stage select, and the title.
path=$(sed -n 's/.*"Screen":\([0-9]\),"Overlay":\([0-9]\).*"Lives":\(-\{0,1\}[0-9]\).*/\1 \2 \3/p' "$work/dump.json" |
    uniq | awk '$1 == 1 && $2 == 1 { print "over" } $1 == 1 && $2 == 0 && $3 == 2 { print "fresh" }
                $1 == 0 { print "title" }' | uniq | tr '\n' ' ')
case "$path" in
*"fresh over title fresh title ") ;;
*) fail "the replayed run went through '$path', not a game over, Stage1 afresh and the title" ;;
esac
# --- A run: its game over on Stage1, then B: Stage1 afresh.
game_args=(--run --record "$work/run-mode.zrec")
start_game SDL_AUDIODRIVER=dummy
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
wait_for_picture "$work/title.png" "$tool"
start_first_stage
on_fresh_stage || fail "Stage1 of the run did not start"
for _ in 1 2 3; do
    press_key q
    sleep 2.2
done
sleep 0.5
grab run-over
same run-over now && fail "the run's game over did not come"
press_key x
on_fresh_stage || fail "B at the run's game over did not start Stage1 again"
escape_ends_game
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --run --input run-mode.zrec >/dev/null) \
    2>"$work/replay.err" || fail "the run's recording does not replay to its end: $(cat "$work/replay.err")"
echo "PASS: B at a game over started the stage afresh, in a run too; T at the quit prompt led to the title; the recordings replay"

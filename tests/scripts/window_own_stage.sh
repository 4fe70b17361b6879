#!/usr/bin/env bash
# A stage played from the player's own file: zembrak --stage shows it in the window as stage 1 (checked
# by replaying its recording headless with the file in data/), a broken file is refused with the line
# the game gives for a broken stage before any window opens, and zembrak-stagecheck --play opens it.
# Usage: window_own_stage.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

checker=$(cd "$build" && pwd)/tools/stagecheck/zembrak-stagecheck
need_screen_tool
link_game_data
no_options_hint
draw_headless_title

# Two blocks in the fourth row, nothing else.
for row in $(seq 15); do
    if [ "$row" = 4 ]; then printf '00000000000011000000000000\r\n'; else printf '00000000000000000000000000\r\n'; fi
done >"$work/mine.txt"
printf '0000x\r\n' >"$work/broken.txt"

press() {
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
    sleep 0.2
}

# --- A broken stage: the game's own line for it, status 255, and no window (no display to open one on).
mkdir -p "$work/broken/data"
cp "$source"/data/* "$work/broken/data/"
cp "$work/broken.txt" "$work/broken/data/stage1.txt"
printf '0 A\n1 -\n2 A\n' >"$work/start.txt"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --root broken --input start.txt) \
    2>"$work/today" && fail "the broken stage played headless"
status=0
(cd "$work" && env -u DISPLAY SDL_AUDIODRIVER=dummy "$game" --stage broken.txt) 2>"$work/refusal" || status=$?
[ "$status" = 255 ] || fail "--stage broken.txt: status $status, expected 255: $(cat "$work/refusal")"
[ "$(sed "s#$work/broken.txt#./data/stage1.txt#" "$work/refusal")" = "$(cat "$work/today")" ] ||
    fail "--stage broken.txt said '$(cat "$work/refusal")'; a broken stage 1 says '$(cat "$work/today")'"
status=0
(cd "$work" && env -u DISPLAY SDL_AUDIODRIVER=dummy "$game" --stage mine.txt --tune broken.txt) 2>"$work/refusal" ||
    status=$?
[ "$status" = 255 ] || fail "--tune broken.txt: status $status, expected 255"
grep -q "cannot play the tune $work/broken.txt" "$work/refusal" || fail "--tune broken.txt: $(cat "$work/refusal")"

# --- The own stage in the window, recorded.
start_display 1024x768
game_args=(--stage "$work/mine.txt" --record "$work/mine.zrec")
start_game_at_title SDL_AUDIODRIVER=dummy
press z
press z
sleep 0.5
"$tool" grab "$wid" "$work/shown.png" || fail "cannot grab the window"
escape_ends_game

# Headless, with the file as data/stage1.txt: the recording's data must match, and so must the picture.
mkdir -p "$work/mine/data"
cp "$source"/data/* "$work/mine/data/"
cp "$work/mine.txt" "$work/mine/data/stage1.txt"
frames=$(tail -n1 "$work/mine.zrec" | cut -d' ' -f2)
shots=()
for ((f = 0; f < frames; f++)); do shots+=(--shot "$f:shots/$f.png"); done
mkdir "$work/shots"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --root mine --input mine.zrec \
    --dump dump.jsonl "${shots[@]}") 2>"$work/replay.err" || fail "the replay refused or differed: $(cat "$work/replay.err")"
sum=$(cksum <"$work/shown.png" | cut -d' ' -f1)
shown=$( (cd "$work/shots" && cksum -- *.png) | awk -v s="$sum" '$1 == s { sub(/\.png$/, "", $3); print $3; exit }')
[ -n "$shown" ] || fail "the window showed no frame of the stage played from data/stage1.txt"
sed -n "$((shown + 1))p" "$work/dump.jsonl" | grep -q '"Screen":1,.*"BlocksLeft":2,' ||
    fail "frame $shown is not stage 1 with the file's two blocks"

# --- zembrak-stagecheck --play: the checks pass, then the game opens the stage.
game=$checker
game_args=(--no-play --play "$work/mine.txt")
start_game SDL_AUDIODRIVER=dummy
wait_for_window
escape_ends_game
echo "PASS: own stage shown and recorded, broken stage refused as the game refuses it, stagecheck --play opens it"

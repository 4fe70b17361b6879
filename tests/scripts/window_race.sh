#!/usr/bin/env bash
# Racing anyone's run in a real window (under Xvfb, keys from xdotool): the autoplayer's recording of the
# first stage, made in a folder of its own as a friend's file would be, raced with --race while the
# player holds the ball on the bar: each ghost ball drawn is where the headless replay of that recording
# puts the ball, and the race keeps the player's game (and the recording raced) as they were.
# Usage: window_race.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
checker=$(cd "$build" && pwd)/tools/stagecheck/zembrak-stagecheck
[ -x "$checker" ] || fail "no stage checker at $checker"
link_game_data
no_options_hint

# The friend's run: the autoplayer clearing the game's own first stage, in another folder.
mkdir "$work/friend"
"$checker" --data "$work" --seeds 1 --record "$work/friend/run.zrec" "$source/data/stage1.txt" \
    >"$work/checker.out" || fail "the autoplayer made no run: $(cat "$work/checker.out")"
before=$(cksum <"$work/friend/run.zrec")
# Where its replay puts the ball, frame by frame, in pixels, while it is in play.
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input friend/run.zrec \
    --dump dump.jsonl) 2>"$work/replay.err" || fail "the run does not replay: $(cat "$work/replay.err")"
"$python" - "$work/dump.jsonl" >"$work/balls" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    state = json.loads(line)
    if state["Screen"] == 1 and state["BallMode"] != 0:
        print(int(state["Ball"][0]), int(state["Ball"][1]))
PY
[ -s "$work/balls" ] || fail "the replay shows no ball in play"

start_display 1024x768 # the window opens at scale 1
game_args=(--race "$work/friend/run.zrec")
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share" XDG_STATE_HOME="$work/state"
wait_for_window
start_first_stage
sleep 1
seen=0
# Shots until four are judged: a loaded machine grabs slower and may catch the ghost by the bar more often.
for shot in $(seq 40); do
    [ "$seen" -ge 4 ] && break
    grab "race-$shot"
    ghost=$("$tool" ghost "$work/race-$shot.png") || fail "cannot look for the ghost"
    [ "$ghost" = none ] && { sleep 0.25; continue; }
    read -r x y <<<"$ghost"
    # By the bar, the ball's outline runs into the rows the tool leaves to the bar's: not judged there.
    [ "$y" -lt 420 ] || { sleep 0.25; continue; }
    # The replay's ball, to the pixel its outline's middle shows (an odd outline rounds one way).
    awk -v x="$x" -v y="$y" '($1 - x) ^ 2 <= 1 && ($2 - y) ^ 2 <= 1 { found = 1 } END { exit !found }' \
        "$work/balls" || fail "shot $shot: a ghost ball at $x $y, where the replay's ball never is"
    seen=$((seen + 1))
    sleep 0.25
done
[ "$seen" -ge 4 ] || fail "the ghost ball was drawn clear of the bar in only $seen of 40 shots"
escape_ends_game
grep '^zembrak:' "$work/stderr" && fail "the game said the lines above"
[ "$(cksum <"$work/friend/run.zrec")" = "$before" ] || fail "racing the run changed its file"

# From the options: the run put in the races folder, chosen in "Race a run" (the options' sixth entry up
# from the first; the last run comes first in its list), and the game starts again racing it.
mkdir -p "$work/share/zembrak/races"
cp "$work/friend/run.zrec" "$work/share/zembrak/races/friend.zrec"
game_args=()
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share" XDG_STATE_HOME="$work/state"
wait_for_window
press_key F1
xdotool key Up Up Up Up Up Up
sleep 0.3
press_key Return
press_key Down
press_key Return
raced=$(raced_run)
[ "$raced" = "$work/share/zembrak/races/friend.zrec" ] || fail "the options did not start a race of friend.zrec: '$raced'"
wait_for_window
start_first_stage
sleep 1
grab options-race
ghost=$("$tool" ghost "$work/options-race.png") || fail "cannot look for the ghost"
[ "$ghost" != none ] || fail "no ghost in the race started from the options"
escape_ends_game
grep '^zembrak:' "$work/stderr" && fail "the game said the lines above"
echo "PASS: the ghost of a run from another folder was drawn where its replay puts the ball, $seen times; the options race a run from the races folder"

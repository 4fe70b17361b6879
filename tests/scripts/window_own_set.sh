#!/usr/bin/env bash
# A set of the player's own stages, made without leaving the game (under Xvfb, keys from xdotool): in Make
# a stage, "Put your stages in a set" names it and makes it among the player's sets, its stages the
# player's files byte for byte and named by them; chosen in the options' Stage set, it is the game's set
# from the next start, and a stage of it cleared keeps its record, whose recording replays headless with
# the set.
# Usage: window_own_set.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"

link_game_data
no_options_hint

# The player's one stage: a block in the ball's first flight, cleared at once.
stages="$work/share/zembrak/stages"
mkdir -p "$stages"
for row in $(seq 15); do
    case $row in
    14) printf '00000000000000000100000000\r\n' ;;
    *) printf '00000000000000000000000000\r\n' ;;
    esac
done >"$stages/quick.txt"
set_folder="$work/share/zembrak/sets/myset"

start_display 1024x768
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share" XDG_STATE_HOME="$work/state"
wait_for_window
# The options (F1), up from the first entry round to "Make a stage", the second from the end; down past
# the new stage and the player's one to "Put your stages in a set…".
press_key F1
xdotool key Up Up
sleep 0.3
press_key Return
xdotool key Down Down
sleep 0.3
press_key Return
xdotool type --delay 100 myset
sleep 0.3
xdotool key Up # round to "Make the set"
sleep 0.3
press_key Return
for _ in $(seq 50); do
    [ -s "$set_folder/set.ini" ] && break
    sleep 0.1
done
[ -s "$set_folder/set.ini" ] || fail "no set made in $set_folder: $(ls -R "$work/share/zembrak")"
for n in 1 2 3 4 5 6 7 8; do
    cmp -s "$stages/quick.txt" "$set_folder/stage$n.txt" || fail "the set's stage$n.txt is not quick.txt"
done
grep -qx 'title = myset' "$set_folder/set.ini" || fail "set.ini: $(cat "$set_folder/set.ini")"
grep -qx 'stage1 = quick' "$set_folder/set.ini" || fail "set.ini: $(cat "$set_folder/set.ini")"

# Back in the options (F1 leaves Make a stage), two entries up to Stage set: the game's own stages, then
# the player's set.
press_key F1
xdotool key Up Up
sleep 0.3
press_key Return
press_key Down
press_key Return
settings_say "stages = myset" || fail "choosing the set did not save 'stages = myset'"
press_key Escape # the sets, then the options, close
press_key Escape
escape_ends_game

# From the next start the set is played, with its records: its first stage cleared keeps one.
records="$work/share/zembrak/records"
game_args=(--record "$work/run.zrec")
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share" XDG_STATE_HOME="$work/state"
wait_for_window
start_first_stage
press_key z # launch: the ball's first flight breaks the block
for _ in $(seq $((limit * 10))); do
    ls "$records"/stage-*-rules1.zrec >/dev/null 2>&1 && break
    sleep 0.1
done
record=$(ls "$records"/stage-*-rules1.zrec 2>/dev/null | head -n1)
[ -n "$record" ] || fail "clearing the set's stage kept no record"
escape_ends_game
grep '^zembrak:' "$work/stderr" && fail "the game said the lines above"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --stages "$set_folder" --input "$record" \
    >/dev/null) 2>"$work/replay.err" || fail "the record does not replay with the set: $(cat "$work/replay.err")"
echo "PASS: a set made of the player's stage in the game, chosen in the options, kept its stage's record"

#!/usr/bin/env bash
# The game ended from outside while a stage is played: its X server killed, its window killed (xkill), its
# window destroyed by another client while the game stays connected, the terminal hung up (SIGHUP). Each time the run recorded so far is written whole and replays to its end,
# and a setting changed just before is saved. A lost display is told in one line with status 3, never an
# abort; a hang-up ends the game as SIGTERM does, with status 0.
# Usage: fault_matrix_display_lost.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
draw_headless_title


# Starts a recorded game on a fresh display (and fresh settings), into Stage 1 with the ball launched, then
# mutes it with M: the setting the end must not lose.
play_a_stage() {
    rm -rf "$work/config" "$work/$1.zrec" "$work/display" # start_display waits for a new display file
    no_options_hint
    start_display 1024x768
    game_args=(--record "$work/$1.zrec")
    start_game_at_title SDL_AUDIODRIVER=dummy
    press_key z
    press_key z
    sleep 0.3
    press_key z # launch
    press_key Left
    press_key m
    sleep 0.3
}

# Waits for the game to end on its own and checks its status, its stderr (the line expected, or none), the
# recording (it replays to its recorded end) and the mute saved.
ended() {
    local name=$1 expected_status=$2 expected_line=$3 status
    for _ in $(seq $((limit * 10))); do
        kill -0 "$gamepid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$gamepid" 2>/dev/null && fail "$name: the game still runs $limit s later"
    wait "$gamepid"
    status=$?
    gamepid=""
    [ "$status" = "$expected_status" ] || fail "$name: status $status, expected $expected_status"
    if [ -n "$expected_line" ]; then
        [ "$(wc -l <"$work/stderr")" = 1 ] || fail "$name: not one line on stderr"
        grep -q "^zembrak: $expected_line" "$work/stderr" || fail "$name: not the line expected"
        echo "$name: status $status: $(cat "$work/stderr")"
    else
        [ -s "$work/stderr" ] && fail "$name: lines on stderr"
        echo "$name: status $status, nothing on stderr"
    fi
    [ -s "$work/$name.zrec" ] || fail "$name: no recording"
    (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$replay" --input "$name.zrec") \
        2>"$work/replay.err" || fail "$name: the recording does not replay to its end: $(cat "$work/replay.err")"
    grep -q '^mute = true$' "$work/config/zembrak/settings.ini" 2>/dev/null || fail "$name: the mute was not saved"
}

lost="the connection to the display was lost"

play_a_stage server-gone
kill "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=""
ended server-gone 3 "$lost"

play_a_stage window-killed
xkill -id "$wid" >/dev/null 2>&1 || fail "xkill could not kill the window"
ended window-killed 3 "$lost"
kill "$xvfb" && wait "$xvfb" 2>/dev/null
xvfb=""

# The connection stays: the game learns of it from the X errors its next requests on the window raise.
play_a_stage window-destroyed
xdotool windowclose "$wid" || fail "xdotool could not destroy the window"
ended window-destroyed 3 "the window was destroyed by another program"
kill "$xvfb" && wait "$xvfb" 2>/dev/null
xvfb=""

play_a_stage hung-up
kill -HUP "$gamepid"
ended hung-up 0 ""
echo "PASS: the run and the settings kept when the display goes or the terminal hangs up, in one line or none"

#!/usr/bin/env bash
# The stage of the day from the options in a real window (under Xvfb, keys from xdotool): chosen, it is
# made by the stage checker, kept in the player's data folder as the checker makes that date's stage
# alone, and the game starts again with it as its first stage; chosen in a later game, the stage already
# made is played without making it anew.
# Usage: window_daily_stage.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

checker=$(cd "$build" && pwd)/tools/stagecheck/zembrak-stagecheck
[ -x "$checker" ] || fail "no stage checker at $checker"
link_game_data
no_options_hint

today=$(date +%F)
daily="$work/share/zembrak/daily/$today.txt"

# The options (F1), up from the first entry round to "Stage of the day", the third from the end.
choose_daily_stage() {
    press_key F1
    xdotool key Up Up Up
    sleep 0.3
    press_key Return
}

# Waits until the game (the same process, started again) runs with the day's stage as its first.
started_again_with_daily() {
    for _ in $(seq $((limit * 10))); do
        tr '\0' '\n' <"/proc/$gamepid/cmdline" 2>/dev/null | grep -qx -- "$daily" && return 0
        sleep 0.1
    done
    fail "the game did not start again with $daily: $(tr '\0' ' ' <"/proc/$gamepid/cmdline")"
}

start_display 1024x768
game_args=()
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share"
wait_for_window
choose_daily_stage
started_again_with_daily
[ -s "$daily" ] || fail "no stage of the day at $daily"
"$checker" --data "$work" --day "$today" --out "$work/expected.txt" >"$work/checker.out" ||
    fail "the checker made no stage of $today: $(cat "$work/checker.out")"
cmp -s "$daily" "$work/expected.txt" || fail "the game's stage of the day is not the checker's stage of $today"
"$checker" --data "$work" "$daily" >"$work/check.out" || fail "the stage of the day does not pass: $(cat "$work/check.out")"
wait_for_window

escape_ends_game
grep '^zembrak:' "$work/stderr" && fail "the game said the lines above"

# In a game started afresh, the stage already there is played as it stands, nothing made anew; started
# again with --stage given, the day's stage replaces that one.
touch -d '2000-01-01' "$daily"
game_args=(--stage "$source/data/stage2.txt")
start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share"
wait_for_window
choose_daily_stage
started_again_with_daily
[ "$(stat -c %Y "$daily")" = "$(date -d 2000-01-01 +%s)" ] || fail "the stage of the day was made again"
[ "$(tr '\0' '\n' <"/proc/$gamepid/cmdline" | grep -c -- '^--stage$')" = 1 ] || fail "--stage given twice"
wait_for_window
escape_ends_game
grep '^zembrak:' "$work/stderr" && fail "the game said the lines above"
echo "PASS"

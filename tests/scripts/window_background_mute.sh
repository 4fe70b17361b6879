#!/usr/bin/env bash
# The sound in the background, captured by SDL's disk audio driver from the real game under Xvfb while a
# stage's tune plays: by default it falls silent while the window is without the focus and sounds again
# once the focus is back; with `mute_in_background = false` in the settings it plays on throughout.
# Usage: window_background_mute.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

link_game_data
audio="$work/audio.raw"
root=""

# Whether the device wrote only zeros over the next second, skipping a moment first for the change of
# focus to reach the sound thread.
second_is_silent() {
    sleep 0.3
    local from to
    from=$(stat -c %s "$audio")
    sleep 1
    to=$(stat -c %s "$audio")
    [ "$to" -gt "$from" ] || fail "the audio device stopped writing"
    audio_silent "$from" "$to"
}

start_display
root=$(xwininfo -root | awk '/Window id/ {print $4}')
# Each row: the settings file's line (- for none: the defaults), then the sound without the focus.
while IFS='|' read -r setting background; do
    mkdir -p "$work/config/zembrak"
    rm -f "$audio" "$work/config/zembrak/settings.ini"
    [ "$setting" = - ] || echo "$setting" >"$work/config/zembrak/settings.ini"
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
    wait_for_window
    xdotool windowfocus --sync "$wid" 2>/dev/null
    start_first_stage
    second_is_silent && fail "($setting) no tune once the stage started"

    # The focus goes to the root window, as when another window is chosen.
    xdotool windowfocus "$root"
    if [ "$background" = silent ]; then
        second_is_silent || fail "($setting) the tune plays on without the focus"
    else
        second_is_silent && fail "($setting) the tune fell silent without the focus"
    fi
    xdotool windowfocus --sync "$wid" 2>/dev/null
    second_is_silent && fail "($setting) the tune stays silent once the focus is back"
    escape_ends_game
done <<'ROWS'
-|silent
mute_in_background = false|sounding
ROWS
echo "PASS: silent without the focus by default, sounding again with it; playing on when set not to mute"

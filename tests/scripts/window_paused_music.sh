#!/usr/bin/env bash
# The music while the game stands still, captured by SDL's disk audio driver from the real game under
# Xvfb: by default it plays on 12 dB lower while a panel is open (and while the game is paused), and back
# at its level once the panel closes; with `lower_music_when_paused = false` it keeps its level.
# Usage: window_paused_music.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

link_game_data
audio="$work/audio.raw"

# The level, in dB of full scale, of what the device writes over the next two seconds (32-bit floats,
# two channels at 48 kHz, as the mixer makes them).
level() {
    sleep 0.2
    local from to
    from=$(stat -c %s "$audio")
    sleep 2
    to=$(stat -c %s "$audio")
    "$python" - "$audio" "$from" "$to" <<'PY'
import array, math, sys
path, start, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path, "rb") as f:
    f.seek(start - start % 8)
    samples = array.array("f", f.read((end - start) - (end - start) % 8))
power = sum(x * x for x in samples) / max(1, len(samples))
print(round(10 * math.log10(power), 1) if power > 0 else -200)
PY
}

# Whether $1 - $2 (dB) lies within $3 +- $4.
drop_near() { "$python" -c "import sys; sys.exit(0 if abs(($1) - ($2) - ($3)) <= $4 else 1)"; }

start_display
mkdir -p "$work/config/zembrak"
while IFS='|' read -r setting drop; do
    rm -f "$audio"
    echo "options_hint = false" >"$work/config/zembrak/settings.ini"
    [ "$setting" = - ] || echo "$setting" >>"$work/config/zembrak/settings.ini"
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
    wait_for_window
    xdotool windowfocus --sync "$wid" 2>/dev/null
    start_first_stage
    sleep 0.5 # past the stage's cue
    playing=$(level)
    xdotool key F1
    under=$(level)
    xdotool key Escape
    back=$(level)
    [ "$playing" != -200 ] || fail "($setting) no music once the stage started"
    drop_near "$playing" "$under" "$drop" 3 ||
        fail "($setting) the music went from $playing dB to $under dB under the options, not $drop dB lower"
    drop_near "$playing" "$back" 0 3 || fail "($setting) the music came back at $back dB, not near $playing dB"
    # The game's own pause, once its cue has sounded.
    xdotool keydown x
    sleep 0.2
    xdotool keyup x
    sleep 0.8
    paused=$(level)
    drop_near "$playing" "$paused" "$drop" 3 ||
        fail "($setting) the music went from $playing dB to $paused dB in the pause menu, not $drop dB lower"
    escape_ends_game
done <<'ROWS'
-|12
lower_music_when_paused = false|0
ROWS
echo "PASS: the music 12 dB lower under the options and in the pause menu by default, at its level when set not to lower"

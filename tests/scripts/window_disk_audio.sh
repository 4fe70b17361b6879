#!/usr/bin/env bash
# The real game's sound through SDL's audio device, captured by SDL's disk driver in a real X window
# (under Xvfb): silence on the title, then the menu cue and the stage's tune once a stage starts.
# Usage: window_disk_audio.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

link_game_data
audio="$work/audio.raw"
start_display
start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"

wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null

# The disk driver writes in real time; let a second of the title go by and remember how much it was.
sleep 1.5
title_bytes=$(stat -c %s "$audio" 2>/dev/null || echo 0)
[ "$title_bytes" -gt 0 ] || fail "the audio device wrote nothing in 1.5 s"
audio_silent 0 "$title_bytes" || fail "the title is not silent"

# Z leaves the title, Z again starts Stage1 (each press held across several frames, then released).
for _ in 1 2; do
    xdotool keydown z
    sleep 0.3
    xdotool keyup z
    sleep 0.3
done
sleep 2
played_bytes=$(stat -c %s "$audio")
audio_silent "$title_bytes" "$played_bytes" && fail "silence after a stage started: no cue and no tune"

escape_ends_game
echo "PASS: silent title ($title_bytes bytes), sound once a stage started, status 0 after Escape"

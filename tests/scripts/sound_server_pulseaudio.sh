#!/usr/bin/env bash
# The game on a real PulseAudio, through SDL's pulseaudio driver, into a null sink whose monitor is recorded:
# the stage's tune sample for sample as the headless replay of the same run plays it, the launch cue where
# the run launched, and no dropout cutting silence into the tune.
# Usage: sound_server_pulseaudio.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"
. "$lib/sound_server.sh"

link_game_data
start_pulseaudio
play_and_compare pulseaudio
echo "PASS: PulseAudio played the replay's tune and launch cue, without a dropout"

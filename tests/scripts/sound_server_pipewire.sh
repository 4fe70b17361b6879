#!/usr/bin/env bash
# The game on a real PipeWire with WirePlumber and a null sink whose monitor is recorded, through SDL's
# pipewire driver: the stage's tune sample for sample as the headless replay of the same run plays it, the
# launch cue where the run launched, and no dropout cutting silence into the tune.
# Usage: sound_server_pipewire.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"
. "$lib/sound_server.sh"

link_game_data
start_pipewire with-sink
play_and_compare pipewire
echo "PASS: PipeWire played the replay's tune and launch cue, without a dropout"

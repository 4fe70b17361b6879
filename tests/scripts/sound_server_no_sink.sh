#!/usr/bin/env bash
# The game on a real PipeWire with no session manager and no sink, where SDL's open of the audio device never
# returns, through SDL's pipewire driver and through PipeWire's pulse server: the game still shows its first
# frame, says in one line that it stays silent, and ends on SIGTERM.
# Usage: sound_server_no_sink.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"
. "$lib/sound_server.sh"

need_screen_tool
link_game_data
no_options_hint
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --frames 1 --shot 0:title.png) ||
    fail "the replay could not draw the title"

start_pipewire
# Each driver, ended while SDL still holds the opening, and once the game has told of its silence.
for case in "pipewire first-frame" "pipewire line" "pulseaudio first-frame" "pulseaudio line"; do
    read -r driver moment <<<"$case"
    # The pulse server of PipeWire's own, with nothing behind it either.
    if [ $driver = pulseaudio ] && [ -z "${pulse_started:-}" ]; then
        command -v pipewire-pulse >/dev/null || skip "pipewire-pulse is not installed (scripts/install-deps.sh --tests)"
        pipewire-pulse >"$work/pipewire-pulse.log" 2>&1 &
        servers+=($!)
        pulse_answers || skip "PipeWire's pulse server did not start"
        pulse_started=1
    fi
    : >"$work/stderr"
    start_display
    start_game SDL_AUDIODRIVER=$driver
    wait_for_window
    wait_for_picture "$work/title.png" "$tool"
    line=""
    if [ $moment = line ]; then
        for _ in $(seq 100); do
            grep -q "audio device" "$work/stderr" && break
            sleep 0.1
        done
        line="zembrak: no audio device (the sound server gave none in 3 s); the game stays silent"
    fi
    kill -TERM "$gamepid"
    for _ in $(seq 50); do
        kill -0 "$gamepid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$gamepid" 2>/dev/null && fail "$case: the game still runs 5 s after SIGTERM"
    wait "$gamepid"
    status=$?
    gamepid=""
    [ $status = 0 ] || fail "$case: status $status after SIGTERM"
    [ "$(cat "$work/stderr")" = "$line" ] || fail "$case: not the line expected"
    kill "$xvfb" && wait "$xvfb" 2>/dev/null
    xvfb=""
    echo "$case: the first frame shown, ${line:-no line}, status 0 on SIGTERM"
done
echo "PASS: with no sink, PipeWire left the game silent and answering, in one line"

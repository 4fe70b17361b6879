# Shared by the sound server scripts, after lib/window_session.sh: a real PulseAudio or PipeWire started in a
# runtime folder of the test's own, a null sink whose monitor is recorded, and a recorded run whose sound is
# compared with the headless replay's. A server that cannot start here skips the script (status 77).

skip() {
    echo "SKIP: $*"
    exit 77
}

runtime="$work/runtime"
mkdir -m 700 "$runtime"
servers=() # started here, ended at exit, the last first
parec_pid=""

sound_cleanup() {
    [ -n "$parec_pid" ] && kill "$parec_pid" 2>/dev/null
    local i
    for ((i = ${#servers[@]} - 1; i >= 0; i--)); do
        kill "${servers[i]}" 2>/dev/null && wait "${servers[i]}" 2>/dev/null
    done
    cleanup
}
trap sound_cleanup EXIT

# Every client here, the game included, finds the servers in the test's own runtime folder, never the
# machine's.
export XDG_RUNTIME_DIR="$runtime" HOME="$runtime" PULSE_SERVER="unix:$runtime/pulse/native"
unset PIPEWIRE_REMOTE PULSE_RUNTIME_PATH

# Waits up to 5 s for the file $1 to be a socket.
socket_appears() {
    for _ in $(seq 50); do
        [ -S "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 5 s for the pulse server to answer.
pulse_answers() {
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# The sink everything here plays to: the mixer's own format, so nothing converts what the game sends.
null_sink="sink_name=zembrak rate=48000 format=float32le channels=2"

start_pulseaudio() {
    command -v pulseaudio >/dev/null && command -v parec >/dev/null ||
        skip "PulseAudio or parec is not installed (scripts/install-deps.sh --tests)"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
        -L module-native-protocol-unix -L "module-null-sink $null_sink" >"$work/pulseaudio.log" 2>&1 &
    servers+=($!)
    pulse_answers || skip "PulseAudio did not start: $(tail -n1 "$work/pulseaudio.log")"
}

# PipeWire alone: no session manager links a stream to anything, and no sink is there to link it to. With
# "with-sink", WirePlumber and the pulse server beside it, and a null sink made the default.
start_pipewire() {
    for program in pipewire dbus-daemon; do
        command -v $program >/dev/null || skip "$program is not installed (scripts/install-deps.sh --tests)"
    done
    # PipeWire and WirePlumber want a session bus: one of the test's own.
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus" >/dev/null 2>&1 &
    servers+=($!)
    socket_appears "$runtime/bus" || skip "no session bus could start"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
    pipewire >"$work/pipewire.log" 2>&1 &
    servers+=($!)
    socket_appears "$runtime/pipewire-0" || skip "PipeWire did not start: $(tail -n1 "$work/pipewire.log")"
    [ "${1:-}" = with-sink ] || return 0
    for program in wireplumber pipewire-pulse pactl parec; do
        command -v $program >/dev/null || skip "$program is not installed (scripts/install-deps.sh --tests)"
    done
    wireplumber >"$work/wireplumber.log" 2>&1 &
    servers+=($!)
    pipewire-pulse >"$work/pipewire-pulse.log" 2>&1 &
    servers+=($!)
    pulse_answers || skip "PipeWire's pulse server did not start"
    # shellcheck disable=SC2086 # the sink's arguments are words
    pactl load-module module-null-sink $null_sink >/dev/null || skip "PipeWire made no null sink"
    for _ in $(seq 50); do
        pactl set-default-sink zembrak 2>/dev/null && pactl info | grep -qx "Default Sink: zembrak" && return 0
        sleep 0.1
    done
    skip "WirePlumber did not take the null sink for the default"
}

# Records the null sink's monitor, as the mixer's floats, into $work/live.raw until the game has ended. The
# recorder asks for a long latency: PipeWire runs its whole graph at the shortest one asked, the game's
# must be the one that counts.
record_sink() {
    parec -d zembrak.monitor --format=float32le --rate=48000 --channels=2 --latency-msec=100 --raw \
        >"$work/live.raw" 2>"$work/parec.log" &
    parec_pid=$!
    sleep 0.3
    kill -0 "$parec_pid" 2>/dev/null || fail "parec could not record the sink: $(cat "$work/parec.log")"
}

# A recorded game on SDL's audio driver $1 (its other settings as further arguments): to Stage 1, two seconds
# of its tune, the launch and a little after it, then Escape twice. The sound the sink took is compared with
# the replay's of the recording, and with the replay's of the same run without the launch.
play_and_compare() {
    local driver=$1
    shift
    need_screen_tool
    no_options_hint
    start_display
    record_sink
    game_args=(--record "$work/run.zrec")
    start_game SDL_AUDIODRIVER="$driver" "$@"
    wait_for_window
    xdotool windowfocus --sync "$wid" 2>/dev/null
    (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --frames 1 --shot 0:title.png) ||
        fail "the replay could not draw the title"
    wait_for_picture "$work/title.png" "$tool"
    # The soundfont is read in the background once the window is up; a stage started before it is read
    # starts its tune as soon as it is, a little after the replay's.
    sleep 3
    start_first_stage
    sleep 2
    press_key z # launch
    sleep 0.5
    escape_ends_game
    kill "$parec_pid" && wait "$parec_pid" 2>/dev/null
    parec_pid=""
    grep -q "audio device" "$work/stderr" && fail "the game had no audio device on $driver"

    local seed
    seed=$(awk '$1 == "seed" { print $2 }' "$work/run.zrec")
    # The run's buttons without the third press of A, the launch, and its release.
    awk '/^[0-9]+ / { if ($2 == "A") presses++; if (presses == 3 && !done) { if ($2 == "A") next; done = 1; next }
                     print }' "$work/run.zrec" >"$work/no-launch.txt"
    (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input run.zrec --audio full.wav &&
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --seed "$seed" --input no-launch.txt \
            --audio no-launch.wav) 2>"$work/replay.err" || fail "the replays failed: $(cat "$work/replay.err")"
    "$python" "$lib/tune_compare.py" "$work/live.raw" "$work/full.wav" "$work/no-launch.wav" ||
        fail "on $driver, the sink did not play the replay's sound"
}

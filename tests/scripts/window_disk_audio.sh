#!/usr/bin/env bash
# The real game's sound through SDL's audio device, captured by SDL's disk driver in a real X window
# (under Xvfb): silence on the title, then the menu cue and the stage's tune once a stage starts.
# Usage: window_disk_audio.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
game=$(cd "$build" && pwd)/src/app/zembrak
limit=20

fail() {
    echo "FAIL: $*"
    [ -s "$work/stderr" ] && { echo "--- the game's stderr:"; cat "$work/stderr"; }
    exit 1
}
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh --tests)"; exit 1; }
done
[ -x "$game" ] || { echo "FAIL: no game at $game"; exit 1; }
[ -d "$source/data" ] || { echo "FAIL: no data folder in $source"; exit 1; }

work=$(mktemp -d)
xvfb=""
gamepid=""
cleanup() {
    [ -n "$gamepid" ] && kill -9 "$gamepid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
ln -s "$source/data" "$work/data"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

audio="$work/audio.raw"
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
(cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" \
    LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$game") 2>"$work/stderr" &
gamepid=$!

wid=$(timeout $limit xdotool search --sync --name '^Zembrak$' | head -n1)
[ -n "$wid" ] || fail "no window named Zembrak within $limit s"
xdotool windowfocus --sync "$wid" 2>/dev/null

# The disk driver writes in real time; let a second of the title go by and remember how much it was.
sleep 1.5
title_bytes=$(stat -c %s "$audio" 2>/dev/null || echo 0)
[ "$title_bytes" -gt 0 ] || fail "the audio device wrote nothing in 1.5 s"
cmp -s -n "$title_bytes" "$audio" /dev/zero || fail "the title is not silent"

# Z leaves the title, Z again starts Stage1 (each press held across several frames, then released).
for _ in 1 2; do
    xdotool keydown z
    sleep 0.3
    xdotool keyup z
    sleep 0.3
done
sleep 2
played_bytes=$(stat -c %s "$audio")
tail -c +"$((title_bytes + 1))" "$audio" | head -c "$((played_bytes - title_bytes))" | cmp -s - /dev/zero &&
    fail "silence after a stage started: no cue and no tune"

xdotool keydown Escape
for _ in $(seq $((limit * 10))); do
    kill -0 "$gamepid" 2>/dev/null || break
    sleep 0.1
done
xdotool keyup Escape
kill -0 "$gamepid" 2>/dev/null && fail "the game still runs $limit s after Escape"
wait "$gamepid"
status=$?
gamepid=""
[ "$status" -eq 0 ] || fail "exit status $status after Escape, expected 0"
echo "PASS: silent title ($title_bytes bytes), sound once a stage started, status 0 after Escape"

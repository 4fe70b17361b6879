#!/usr/bin/env bash
# The game in a real X window (under Xvfb): a 640 x 480 window titled "Zembrak", centred, that Escape
# closes with exit status 0.
# Usage: window_escape.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
game=$(cd "$build" && pwd)/src/app/zembrak
limit=20 # seconds the game gets to open its window, and again to end after Escape

fail() {
    echo "FAIL: $*"
    [ -s "$work/stderr" ] && { echo "--- the game's stderr:"; cat "$work/stderr"; }
    exit 1
}
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh --tests)"; exit 1; }
done
[ -x "$game" ] || { echo "FAIL: no game at $game"; exit 1; }

work=$(mktemp -d)
xvfb=""
gamepid=""
cleanup() {
    [ -n "$gamepid" ] && kill -9 "$gamepid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
[ -d "$source/data" ] && ln -s "$source/data" "$work/data"

# Xvfb picks a free display itself and writes its number, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# A real window: no dummy video driver; no sound card here, so the dummy audio driver. In a sanitizer
# build, the D-Bus library SDL opens keeps a buffer to the end, which is not the game's to free.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
(cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$game") 2>"$work/stderr" &
gamepid=$!

wid=$(timeout $limit xdotool search --sync --name '^Zembrak$' | head -n1)
[ -n "$wid" ] || fail "no window named Zembrak within $limit s"
[ "$(xdotool getwindowname "$wid")" = "Zembrak" ] || fail "window title is '$(xdotool getwindowname "$wid")'"
geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry" | grep -q "Geometry: 640x480" || fail "window is not 640x480: $geometry"
echo "$geometry" | grep -q "Position: 192,144" || fail "window is not centred on 1024x768: $geometry"

# Escape stays down until the game has ended: a key pressed and released between two frames is never
# seen, and a slow start (a sanitizer build) may not have reached its first frame yet.
xdotool windowfocus --sync "$wid" 2>/dev/null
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
echo "PASS: window opened, Escape ended the game with status 0"

#!/usr/bin/env bash
# The game on a real Wayland compositor with no graphics card: weston nested in a private Xvfb (its X11
# backend), the game on SDL's wayland driver. The title shows (read back through Xvfb), keys take it to
# Stage 1, F11 fills the compositor's screen with the frame scaled sharp and gives the window back, and
# the window's close button ends the game; nothing on stderr on the way. On a weston with no seat the game
# says so in one line and ends.
# Usage: wayland_window.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"

skip() {
    echo "SKIP: $*"
    exit 77
}
command -v weston >/dev/null || skip "weston is not installed (scripts/install-deps.sh --tests)"
need_screen_tool
link_game_data
no_options_hint

# The title, and Stage 1 held before its launch, as the headless replay draws them.
printf '1 A\n3 -\n5 A\n7 -\n' >"$work/to-stage.txt"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --frames 30 --input to-stage.txt \
    --shot 0:title.png --shot 20:stage.png --shot 29:stage-later.png) || fail "the replay could not draw"
"$tool" same "$work/stage.png" "$work/stage-later.png" >/dev/null 2>&1 ||
    fail "Stage 1 changes before its launch: no still picture to look for"

runtime="$work/runtime"
mkdir -m 700 "$runtime"
weston_pid=""
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null; cleanup' EXIT

start_display 1024x768
XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --socket=zembrak-wayland --width=1024 \
    --height=768 --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/zembrak-wayland" ] && break
    sleep 0.1
done
[ -S "$runtime/zembrak-wayland" ] || skip "weston did not start: $(tail -n1 "$work/weston.log")"
# weston's own X window, through which the compositor's screen is seen and the keys and clicks reach it.
wid=$(timeout $limit xdotool search --sync --class '^Weston Compositor$' | head -n1)
[ -n "$wid" ] || fail "no weston window on the X display"
xdotool windowfocus --sync "$wid" 2>/dev/null

# weston's X11 backend moves its pointer by the X pointer's steps, not to where it is: swept to the far
# corner and back, it stops against the edges where the X pointer does, and follows it from there. Left
# in the top left corner, over the panel, it covers no frame.
point_at() {
    local position
    for position in "1023 767" "0 0" "$@"; do
        xdotool mousemove --window "$wid" $position
        sleep 0.3
    done
}
point_at

# In a sanitizer build, leaks are not looked for here: the GL driver that draws on the processor and the
# plugin that draws the title bar are loaded and unloaded by their libraries, which keep what they took,
# and by the end LeakSanitizer can name neither. The game's own are looked for under X by the other scripts.
start_game SDL_VIDEODRIVER=wayland XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=zembrak-wayland SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Waits until weston's screen shows the picture $1 (a PNG) somewhere, and sets `at` to where: "LEFT TOP".
shows() {
    for _ in $(seq $((limit * 10))); do
        if "$tool" grab "$wid" "$work/screen.png" 2>/dev/null &&
            at=$("$tool" find "$work/screen.png" "$1" 2>/dev/null); then
            return 0
        fi
        kill -0 "$gamepid" 2>/dev/null || fail "the game ended while $1 was awaited"
        sleep 0.1
    done
    return 1
}

shows "$work/title.png" || fail "weston never showed the title"
echo "the title shows at $at"
read -r left top <<<"$at"

# Z leaves the title, Z again starts Stage 1; each press held until the picture changes.
press_key z
press_key z
shows "$work/stage.png" || fail "Z twice did not take the game to Stage 1"

# F11: the frame scaled sharp over the whole of weston's 1024 x 768 screen, as wide as it is high; F11 again
# gives the window back where it was.
press_key F11
filled=""
for _ in $(seq 50); do
    "$tool" grab "$wid" "$work/screen.png" 2>/dev/null &&
        "$tool" sharp "$work/screen.png" "$work/stage.png" 640 480 0 0 >/dev/null 2>&1 && filled=1 && break
    sleep 0.1
done
[ -n "$filled" ] || fail "F11 did not fill weston's screen with the frame scaled sharp"
press_key F11
shows "$work/stage.png" && [ "$at" = "$left $top" ] ||
    fail "F11 again did not give the window back at $left $top (it shows at ${at:-no place})"

# The close button, at the right of the title bar the window draws over the frame's top right corner.
point_at "$((left + 640 - 16)) $((top - 13))"
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
for _ in $(seq $((limit * 10))); do
    kill -0 "$gamepid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$gamepid" 2>/dev/null && fail "the close button did not end the game"
wait "$gamepid"
status=$?
gamepid=""
[ "$status" = 0 ] || fail "status $status after the close button, expected 0"
[ -s "$work/stderr" ] && fail "lines on stderr"
echo "nested weston: the title, Stage 1, F11 both ways and the close button, nothing on stderr"
kill "$weston_pid" && wait "$weston_pid" 2>/dev/null

# A weston with no seat (headless, no input at all), where SDL itself would crash as it starts: one line.
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket=zembrak-headless --idle-time=0 \
    --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/zembrak-headless" ] && break
    sleep 0.1
done
[ -S "$runtime/zembrak-headless" ] || skip "headless weston did not start: $(tail -n1 "$work/weston.log")"
(cd "$work" && env -u DISPLAY XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=zembrak-headless \
    SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy timeout $limit "$game") 2>"$work/stderr"
status=$?
[ "$status" = 255 ] || fail "status $status on a weston with no seat, expected 255"
[ "$(cat "$work/stderr")" = "zembrak: cannot open the window: the Wayland compositor has no seat, no keyboard to play with" ] ||
    fail "not the one line expected on a weston with no seat"
echo "PASS: on weston the title showed, keys took it to Stage 1, F11 filled the screen and gave the window back, the close button ended it; with no seat, one line"

#!/usr/bin/env bash
# Without a display the game does not fall back on an invisible window: it names the cause in one line
# on stderr and ends with status -1 (255); a run it was asked to record leaves no file, as none was played.
# Usage: window_no_display.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
game=$(cd "$build" && pwd)/src/app/zembrak
[ -x "$game" ] || { echo "FAIL: no game at $game"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game's working directory, holding an empty data folder so that the game goes on to the display.
mkdir -p "$work/run/data" "$work/xdg"
chmod 700 "$work/xdg"
# A login session always has a runtime directory; without one the Wayland library SDL probes prints
# a complaint of its own.
(cd "$work/run" && exec timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    XDG_RUNTIME_DIR="$work/xdg" SDL_AUDIODRIVER=dummy "$game" --record run.zrec) >"$work/stdout" 2>"$work/stderr"
status=$?

fail() {
    echo "FAIL: $*"
    echo "--- stderr:"
    cat "$work/stderr"
    exit 1
}
[ "$status" -eq 255 ] || fail "exit status $status, expected 255"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "expected one line on stderr"
grep -q '^zembrak: .' "$work/stderr" || fail "the line does not start with 'zembrak: '"
[ "$(ls -A "$work/run")" = data ] && [ -z "$(ls -A "$work/run/data")" ] ||
    fail "files left behind: $(ls -AR "$work/run")"
echo "PASS: $(cat "$work/stderr")"

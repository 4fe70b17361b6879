#!/usr/bin/env bash
# Settings that persist, in a real window under Xvfb: M mutes the sound at once (captured by SDL's disk
# audio driver) and F11 goes fullscreen, both written to $XDG_CONFIG_HOME/zembrak/settings.ini; the next
# run opens fullscreen, --window wins for one run without touching the file, and a broken file gives one
# line, the defaults, and stays as it was.
# Usage: window_settings.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"

link_game_data
settings="$work/config/zembrak/settings.ini"
audio="$work/audio.raw"
start_display 1920x1080
start_window_manager

run_game() {
    game_args=("$@")
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
    wait_for_window
    xdotool windowfocus --sync "$wid" 2>/dev/null
}

# First run: no file yet, and none is written until a setting changes.
run_game
sleep 1
[ -e "$settings" ] && fail "a settings file was written though nothing changed"
xdotool key m
settings_say "mute = true" || fail "M did not write 'mute = true'"
muted_at=$(stat -c %s "$audio")
# Z leaves the title, Z again starts Stage1: its cue and its tune must stay silent.
for _ in 1 2; do
    xdotool keydown z
    sleep 0.3
    xdotool keyup z
    sleep 0.3
done
sleep 1.5
played=$(stat -c %s "$audio")
[ "$played" -gt "$((muted_at + 48000))" ] || fail "the audio device stopped writing"
audio_silent "$muted_at" "$played" || fail "sound after M"
xdotool key F11
window_becomes 1920x1080 || fail "F11 did not fill the screen"
settings_say "fullscreen = true" || fail "F11 did not write 'fullscreen = true'"
escape_ends_game

# The next run opens as the file says.
run_game
window_becomes 1920x1080 || fail "the second run did not open fullscreen ($(geometry))"
escape_ends_game

# The command line wins for its run only.
cp "$settings" "$work/before.ini"
run_game --window
window_becomes 1280x960 || fail "--window did not open a 1280x960 window ($(geometry))"
escape_ends_game
cmp -s "$settings" "$work/before.ini" || fail "--window changed the settings file"

# A broken file: one line, the defaults, and the file left alone.
printf 'fullscreen = true\nmute = loud\n' >"$settings"
cp "$settings" "$work/before.ini"
run_game
window_becomes 1280x960 || fail "a broken file did not give the default window ($(geometry))"
escape_ends_game
[ "$(grep -c 'settings' "$work/stderr")" = 1 ] || fail "a broken file should give one line"
grep -q "line 2: mute takes true or false, not 'loud'; playing with the default settings" "$work/stderr" ||
    fail "the line does not say what is wrong"
cmp -s "$settings" "$work/before.ini" || fail "the broken file was overwritten though nothing changed"
echo "PASS: M mutes, F11 fullscreens, both persist; --window wins once; a broken file is left alone"

#!/usr/bin/env bash
# Settings that persist, in a real window under Xvfb: M mutes the sound at once (captured by SDL's disk
# audio driver) and F11 goes fullscreen, both written to $XDG_CONFIG_HOME/zembrak/settings.ini; the next
# run opens fullscreen, --window wins for one run without touching the file, and a file with one bad line
# gives one line, keeps every other setting, and is changed by M on the mute line alone.
# Usage: window_settings.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

link_game_data
surround=1 # the settings file is the game's alone to write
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
window_becomes 1744x992 || fail "--window did not open a 1744x992 window (twice the frame and its panel) ($(geometry))"
escape_ends_game
cmp -s "$settings" "$work/before.ini" || fail "--window changed the settings file"

# A file with one bad line among the player's own: one line naming it, every other setting read (the
# window opens fullscreen, as the file says), the file left alone while nothing changes; then M rewrites
# the mute line, and no other: the bad line, the comment, the keys, the volume and the language stay.
printf '# mine\nfullscreen = true\nmusic_volume = 35\nkey_a = X\nlang = en\nscale = 9\nmute = false\n' >"$settings"
cp "$settings" "$work/before.ini"
run_game
window_becomes 1920x1080 || fail "one bad line cost the good ones: the window is not fullscreen ($(geometry))"
sleep 0.5
cmp -s "$settings" "$work/before.ini" || fail "the file was written though nothing changed"
xdotool key m
settings_say "mute = true" || fail "M did not write 'mute = true'"
escape_ends_game
[ "$(grep -c '^zembrak:' "$work/stderr")" = 1 ] ||
    fail "one bad line should give one line: $(cat "$work/stderr")"
grep -q "settings.ini, line 6: scale takes auto, fit or a whole number from 1 to 8, not '9'; that setting stays at its default, the file as it is" "$work/stderr" ||
    fail "the line does not say what is wrong: $(cat "$work/stderr")"
sed 's/^mute = false$/mute = true/' "$work/before.ini" >"$work/expected.ini"
cmp -s "$settings" "$work/expected.ini" ||
    fail "M rewrote more than its line: $(diff "$work/expected.ini" "$settings")"
echo "PASS: M mutes, F11 fullscreens, both persist; --window wins once; a bad line costs no other, and M changes only its own"

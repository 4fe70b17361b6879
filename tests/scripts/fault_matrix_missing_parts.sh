#!/usr/bin/env bash
# The game without the parts the machine may lack, each named on stderr while the game runs on: no
# soundfont or no synthesizer library (the cues still sound, the tunes do not), no font (the menu text
# stays blank), no audio device (silence). Headless runs where no window is needed; the real game under
# Xvfb for the device.
# Usage: fault_matrix_missing_parts.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
replay=$(cd "$build" && pwd)/tools/replay/zembrak-replay
. "$(dirname "$0")/lib/window_session.sh"
[ -x "$replay" ] || fail "no replay tool at $replay"
link_game_data

# A on the title at frame 1, A again at 5: Stage1 starts in frame 5 with the menu cue and its tune.
printf '1 A\n3 -\n5 A\n7 -\n' >"$work/input.txt"

# Runs 150 frames headless in $root (default $work) with the environment given as arguments; the sound
# goes to $work/$name.wav, stderr to $work/$name.err, and each frame's loudness (RMS) to $work/$name.rms.
run_replay() {
    local name=$1
    shift
    env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@" "$replay" --root "${root:-$work}" --frames 150 \
        --input "$work/input.txt" --audio "$work/$name.wav" 2>"$work/$name.err"
    local status=$?
    [ "$status" -eq 0 ] || { cat "$work/$name.err"; fail "$name: status $status"; }
    od -An -v -t d2 -j 44 -w2 "$work/$name.wav" | awk '
        { sum += $1 * $1; n++; if (n == 1600) { printf "%d\n", sqrt(sum / n); sum = 0; n = 0 } }
    ' >"$work/$name.rms"
}
loudest() { # NAME FIRST LAST: the loudest frame's RMS among frames FIRST..LAST
    sed -n "$(($2 + 1)),$(($3 + 1))p" "$work/$1.rms" | sort -n | tail -n1
}
lines_naming() { # NAME COUNT WORD: exactly COUNT lines on stderr, each about WORD
    [ "$(wc -l <"$work/$1.err")" -eq "$2" ] || fail "$1: expected $2 line(s) on stderr: $(cat "$work/$1.err")"
    [ "$(grep -ci "^zembrak: .*$3" "$work/$1.err")" -eq "$2" ] || fail "$1: not about '$3': $(cat "$work/$1.err")"
    echo "$1: $(cat "$work/$1.err")"
}

run_replay complete
[ ! -s "$work/complete.err" ] || { cat "$work/complete.err"; fail "lines on stderr with every part there"; }
[ "$(loudest complete 90 149)" -gt 100 ] || fail "no tune after the stage started, even with a soundfont"

# No soundfont: the folders the synthesizer looks in for the General MIDI set are hidden behind an empty
# one, in a mount namespace of the run's own (user namespaces let a plain user do it). The game's own cut
# of the set stands in for it; without that too, one line names each and the tunes fall silent.
hide_soundfonts=(unshare -rm sh -c
    'for dir in /usr/share/sounds /usr/share/soundfonts; do [ -d $dir ] && mount --bind "$0" $dir; done; exec "$@"'
    "$work/nothing")
mkdir "$work/nothing" "$work/own"
cp -r "$source/data" "$work/own/data"
rm "$work/own/data/tunes.sf2"
if unshare -rm true 2>/dev/null; then
    run_replay no_general_set "${hide_soundfonts[@]}"
    [ ! -s "$work/no_general_set.err" ] || fail "lines on stderr with the game's own soundfont there"
    [ "$(loudest no_general_set 90 149)" -gt 100 ] || fail "no tune on the game's own soundfont"
    root="$work/own" run_replay no_soundfont "${hide_soundfonts[@]}"
    lines_naming no_soundfont 2 soundfont
    [ "$(loudest no_soundfont 5 8)" -gt 100 ] || fail "no soundfont: the menu cue is silent too"
    [ "$(loudest no_soundfont 90 149)" -eq 0 ] || fail "no soundfont: something sounds where the tune would"
else
    echo "SKIP no soundfont: this machine allows no user namespace to hide the soundfonts in"
fi

# No synthesizer library: FluidSynth is opened on first use, and an empty file stands in for it here. The
# cues still sound; the tunes do not, and two lines say why.
fluidsynth=$(ldconfig -p | awk '$1 == "libfluidsynth.so.3" { print $NF; exit }')
if [ -n "$fluidsynth" ] && unshare -rm true 2>/dev/null; then
    : >"$work/empty.so"
    run_replay no_synthesizer unshare -rm sh -c 'mount --bind "$0" "$1" && shift && exec "$@"' \
        "$work/empty.so" "$(readlink -f "$fluidsynth")"
    lines_naming no_synthesizer 2 synthesizer
    [ "$(loudest no_synthesizer 5 8)" -gt 100 ] || fail "no synthesizer: the menu cue is silent too"
    [ "$(loudest no_synthesizer 90 149)" -eq 0 ] || fail "no synthesizer: something sounds where the tune would"
else
    echo "SKIP no synthesizer library: not found, or no user namespace to hide it in"
fi

# No font: fontconfig given a configuration without a single font folder.
printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' \
    >"$work/fonts.conf"
run_replay no_font FONTCONFIG_FILE="$work/fonts.conf"
lines_naming no_font 1 font
[ "$(loudest no_font 90 149)" -gt 100 ] || fail "no font: the tune is gone too"

# No audio device: an audio driver that cannot be had, in the real game.
start_display
start_game SDL_AUDIODRIVER=none-such
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
escape_ends_game
# A sanitizer build closes with LeakSanitizer's summary of the suppressed leaks (see start_game), between
# two rules of dashes; a leak of the game's own changes the exit status instead.
sed -e '/^-\{10,\}$/,/^-\{10,\}$/d' -e '/^$/d' "$work/stderr" >"$work/no_device.err"
lines_naming no_device 1 "audio device"
echo "PASS: every missing part named on stderr, the game ran on"

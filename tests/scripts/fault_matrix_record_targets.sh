#!/usr/bin/env bash
# Where `zembrak --record` writes: a run that never reached a stage leaves an existing recording as it was;
# a FIFO, a socket, a folder, a device or a folder that is not there is refused with one line and status 2
# before any window opens; a symbolic link stays, and the file it leads to gets the run; a write that
# fails at each stage's end and again at the game's is told once.
# Usage: fault_matrix_record_targets.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint
draw_headless_title


# --- Refused before any window: with no display, a game that got as far as the window would end 255.
mkfifo "$work/fifo.zrec"
mkdir "$work/folder.zrec"
"$python" -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/socket.zrec" ||
    fail "cannot make a socket"
ln -s /dev/null "$work/device.zrec"
for target in fifo:FIFO socket:socket folder:folder device:device; do
    name=${target%%:*}
    kind=${target#*:}
    status=0
    (cd "$work" && env -u DISPLAY SDL_AUDIODRIVER=dummy timeout $limit "$game" --record "$work/$name.zrec") \
        2>"$work/refusal" || status=$?
    [ "$status" = 2 ] || fail "--record onto a $kind: status $status, expected 2: $(cat "$work/refusal")"
    [ "$(wc -l <"$work/refusal")" = 1 ] || fail "--record onto a $kind said more than one line: $(cat "$work/refusal")"
    grep -q "^zembrak: .*$name.zrec.* $kind, not a regular file$" "$work/refusal" ||
        fail "--record onto a $kind: '$(cat "$work/refusal")'"
    echo "$kind: $(cat "$work/refusal")"
done
status=0
(cd "$work" && env -u DISPLAY SDL_AUDIODRIVER=dummy timeout $limit "$game" --record "$work/nowhere/run.zrec") \
    2>"$work/refusal" || status=$?
[ "$status" = 2 ] && [ "$(wc -l <"$work/refusal")" = 1 ] &&
    grep -q "^zembrak: .*nowhere/run.zrec: No such file or directory$" "$work/refusal" ||
    fail "--record into a folder that is not there: status $status: $(cat "$work/refusal")"
echo "no folder: $(cat "$work/refusal")"
[ -p "$work/fifo.zrec" ] && [ -S "$work/socket.zrec" ] && [ -d "$work/folder.zrec" ] && [ -L "$work/device.zrec" ] ||
    fail "a refused target was changed"

start_display 1024x768

# --- Quit on the title: the recording already there is kept, byte for byte.
printf 'an earlier run\n' >"$work/kept.zrec"
game_args=(--record "$work/kept.zrec")
start_game_at_title SDL_AUDIODRIVER=dummy
sleep 0.5 # some frames on the title
escape_ends_game
[ "$(cat "$work/kept.zrec")" = "an earlier run" ] ||
    fail "a run quit on the title replaced the recording with: $(head -c 300 "$work/kept.zrec")"
grep '^zembrak:' "$work/stderr" && fail "quitting on the title said the lines above"

# --- A link: the run goes to the file it leads to, and the link stays.
mkdir "$work/runs"
printf 'an earlier run\n' >"$work/runs/real.zrec"
ln -s runs/real.zrec "$work/link.zrec"
game_args=(--record "$work/link.zrec")
start_game_at_title SDL_AUDIODRIVER=dummy
press_key z
press_key z # Stage 1
sleep 0.5
escape_ends_game
[ -L "$work/link.zrec" ] || fail "the link was replaced by a file"
[ "$(readlink "$work/link.zrec")" = runs/real.zrec ] || fail "the link leads elsewhere now"
head -n1 "$work/runs/real.zrec" | grep -q "^zembrak-recording " || fail "the linked file did not get the run"
[ "$(ls -A "$work/runs")" = real.zrec ] || fail "files left beside the recording: $(ls -A "$work/runs")"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input link.zrec) 2>"$work/replay.err" ||
    fail "the run recorded through the link does not replay to its end: $(cat "$work/replay.err")"
# --- The folder taken away in play: the write at the game over fails, and so does the one at the end; the
# fault is told once.
mkdir "$work/gone"
game_args=(--record "$work/gone/run.zrec")
start_game_at_title SDL_AUDIODRIVER=dummy
rm -rf "$work/gone"
press_key z
press_key z # Stage 1
for _ in 1 2 3; do
    press_key q # the ball given up
    sleep 2.2   # the next comes after 120 frames
done
escape_ends_game
[ "$(grep -c "^zembrak: the run was not recorded: cannot .*gone/run.zrec" "$work/stderr")" = 1 ] ||
    fail "a write failing twice was not told once"
echo "PASS: a run without a stage keeps the old recording, unfit targets refused at start, links followed"

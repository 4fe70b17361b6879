#!/usr/bin/env bash
# The stage editor in a real window (under Xvfb) against what may stand in its way. Closing the window
# with an edit not saved never writes over what is at FILE.unsaved (an earlier rescued edit, a link to
# another's file, a FIFO): the edit goes to FILE.unsaved-2, told in one line, and the file opened again
# offers it (Ctrl+R takes it, Ctrl+S saves it and takes its rescue file away). Ctrl+S keeps a 0600 file's
# mode and refuses a read-only or hard-linked file, leaving it as it was. F6 with a checker that writes
# without end, or one that ignores SIGTERM and has a child of its own, never grows the game, never stops
# the window answering (a second F6 included), and closing the window ends the game soon, the checker and
# its child with it; so too when the display goes, which also keeps the edit not saved.
# Usage: fault_matrix_editor.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint
stage=$work/mine.txt
# A stage with a row of blocks, so that the autoplayer may play it.
write_stage() {
    for row in $(seq 15); do
        if [ "$row" = 5 ]; then printf '00110011001100110011001100\r\n'; else printf '00000000000000000000000000\r\n'; fi
    done >"$stage"
}
draw_headless_title
start_display 1024x768

# Starts the game on the editor and waits until it answers: the picture is not the title's and Right moves
# the cursor.
open_editor() {
    game_args=(--edit "$stage")
    start_game SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/share"
    wait_for_window
    xdotool windowfocus --sync "$wid" 2>/dev/null
    answers || fail "the editor did not open over the title"
}
# Whether the window answers a key within $limit s: Right (or Left, at the last column) moves the cursor.
answers() {
    for _ in $(seq $((limit * 5))); do
        grab before-key
        if ! same before-key title; then
            xdotool key Right
            sleep 0.2
            grab after-key
            same after-key before-key || return 0
            xdotool key Left
            sleep 0.2
            grab after-key
            same after-key before-key || return 0
        fi
        sleep 0.1
    done
    return 1
}
# Closes the window as a window manager's close button does; sets `closed_ms` to how long the game took to
# end, and fails unless it ends within $limit s with status 0.
close_game() {
    local start now
    start=$(date +%s%N)
    "$python" "$lib/close_window.py" "$wid" || fail "cannot ask the window to close"
    for _ in $(seq $((limit * 100))); do
        kill -0 "$gamepid" 2>/dev/null || break
        sleep 0.01
    done
    now=$(date +%s%N)
    closed_ms=$(((now - start) / 1000000))
    kill -0 "$gamepid" 2>/dev/null && fail "the game still runs $limit s after its window was closed"
    wait "$gamepid"
    local status=$?
    gamepid=""
    [ "$status" = 0 ] || fail "closing the window ended the game with status $status"
}

# --- A rescued edit never goes where something else is.
write_stage
cp "$stage" "$work/original.txt"
printf 'someone else'"'"'s\n' >"$work/victim.txt"
chmod 600 "$work/victim.txt"
for planted in earlier link fifo; do
    rm -rf "$stage".unsaved*
    case $planted in
    earlier) printf 'an earlier rescued edit\r\n' >"$stage.unsaved" ;;
    link) ln -s victim.txt "$stage.unsaved" ;;
    fifo) mkfifo "$stage.unsaved" ;;
    esac
    : >"$work/stderr"
    open_editor
    xdotool key 9 space
    sleep 0.3
    close_game
    case $planted in
    earlier) [ "$(cat "$stage.unsaved")" = $'an earlier rescued edit\r' ] || fail "the earlier rescued edit was written over" ;;
    link)
        [ -L "$stage.unsaved" ] || fail "the link was replaced"
        [ "$(cat "$work/victim.txt")" = "someone else's" ] && [ "$(stat -c %a "$work/victim.txt")" = 600 ] ||
            fail "the file the link leads to was written"
        ;;
    fifo) [ -p "$stage.unsaved" ] || fail "the FIFO was replaced" ;;
    esac
    [ -f "$stage.unsaved-2" ] && [ ! -L "$stage.unsaved-2" ] || fail "with $planted at $stage.unsaved the edit was not kept beside it"
    grep -q 9 "$stage.unsaved-2" && [ "$(grep -c $'\r$' "$stage.unsaved-2")" = 15 ] ||
        fail "the edit kept is not the edit: $(cat -A "$stage.unsaved-2")"
    [ "$(grep -c '^zembrak:' "$work/stderr")" = 1 ] &&
        grep -qx "zembrak: $stage was not saved; the edit is kept in $stage.unsaved-2, since $stage.unsaved is taken" "$work/stderr" ||
        fail "with $planted at $stage.unsaved the game said: $(cat "$work/stderr")"
    cmp -s "$stage" "$work/original.txt" || fail "closing with an edit not saved changed the file"
    echo "$planted at FILE.unsaved: $(cat "$work/stderr")"
done

# --- Opened again, the file offers the rescued edit: Ctrl+R takes it, Ctrl+S saves it, and its rescue file
# goes; what stands at the first name stays.
open_editor
xdotool key ctrl+r
sleep 0.3
xdotool key ctrl+s
sleep 0.5
grep -q 9 "$stage" || fail "Ctrl+R and Ctrl+S did not save the rescued edit: $(cat -A "$stage")"
[ -e "$stage.unsaved-2" ] && fail "the rescued edit's file stayed once its edit was saved"
[ -p "$stage.unsaved" ] || fail "the FIFO at the first name was taken away"
close_game
rm -f "$stage.unsaved"

# --- Ctrl+S keeps a 0600 file's mode; refuses a read-only file and a hard-linked one, leaving them.
write_stage
chmod 600 "$stage"
open_editor
xdotool key 9 space ctrl+s
sleep 0.5
grep -q 9 "$stage" || fail "Ctrl+S did not save the 0600 file"
[ "$(stat -c %a "$stage")" = 600 ] || fail "Ctrl+S made a 0600 file $(stat -c %a "$stage")"
close_game
for kind in read-only hard-linked; do
    rm -f "$stage" "$work/other-name.txt" "$stage".unsaved*
    write_stage
    case $kind in
    read-only) chmod 444 "$stage" ;;
    hard-linked) ln "$stage" "$work/other-name.txt" ;;
    esac
    before=$(stat -c '%a %h %i' "$stage")
    open_editor
    xdotool key 9 space ctrl+s
    sleep 0.5
    grab refused
    close_game
    cmp -s "$stage" "$work/original.txt" && [ "$(stat -c '%a %h %i' "$stage")" = "$before" ] ||
        fail "Ctrl+S on a $kind file changed it: $(stat -c '%a %h %i' "$stage"), was $before"
    [ -f "$stage.unsaved" ] || fail "the edit refused on a $kind file was not kept when the window closed"
done
rm -f "$stage".unsaved* "$work/other-name.txt"
chmod 644 "$stage"

# --- Checkers that misbehave, beside a copy of the game (the game runs the checker beside itself).
mkdir "$work/bin"
cp "$game" "$work/bin/zembrak"
game=$work/bin/zembrak
checker=$work/bin/zembrak-stagecheck

printf '#!/bin/sh\nyes "a line the verdict does not read"\n' >"$checker"
chmod 755 "$checker"
write_stage
open_editor
xdotool key F6
sleep 1.5
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$gamepid/status")
[ "$rss" -lt 300000 ] || fail "a checker writing without end grew the game to $rss kB"
answers || fail "the window stopped answering while the checker wrote without end"
close_game
echo "a checker writing without end: the game at $rss kB after 1.5 s, ended $closed_ms ms after the close"

pids=$work/checker-pids
# Waits up to 2 s for every checker in $pids to be gone (a zombie counts as gone), leaving the ones still
# alive in `alive`.
checkers_end() {
    for _ in $(seq 200); do
        alive=""
        for pid in $(cat "$pids"); do
            [ -d "/proc/$pid" ] && [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" != Z ] && alive="$alive $pid"
        done
        [ -z "$alive" ] && return
        sleep 0.01
    done
}
# Checkers that ignore SIGTERM outlive a game killed by a failing step: end them too, however this ends.
trap 'kill -9 $(cat "$pids" 2>/dev/null) 2>/dev/null; cleanup' EXIT
cat >"$checker" <<EOF
#!/bin/sh
echo \$\$ >>"$pids"
trap '' TERM
sh -c 'echo \$\$ >>"$pids"; exec sleep 60' &
while :; do sleep 1; done
EOF
: >"$pids"
open_editor
xdotool key F6
for _ in $(seq 100); do [ "$(wc -l <"$pids")" -ge 2 ] && break; sleep 0.05; done
xdotool key F6 # a second run while the first will not stop
for _ in $(seq 100); do [ "$(wc -l <"$pids")" -ge 4 ] && break; sleep 0.05; done
[ "$(wc -l <"$pids")" -ge 4 ] || fail "the second F6 started no checker"
answers || fail "the window stopped answering after a second F6"
close_game
checkers_end
[ -z "$alive" ] || { kill -9 $alive; fail "the checkers that ignored SIGTERM outlived the game:$alive"; }
echo "checkers that ignore SIGTERM, one with a child: the game ended $closed_ms ms after the close, the checkers with it"

# --- The display gone under an edit not saved and a checker that will not stop: the game ends at once, as
# it does without a display, the edit kept and the checker killed with it.
: >"$pids"
rm -f "$stage".unsaved*
open_editor
xdotool key 9 space F6
for _ in $(seq 100); do [ "$(wc -l <"$pids")" -ge 2 ] && break; sleep 0.05; done
kill "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=""
for _ in $(seq $((limit * 10))); do
    kill -0 "$gamepid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$gamepid" 2>/dev/null && fail "the game still runs $limit s after its display went"
wait "$gamepid"
status=$?
gamepid=""
[ "$status" = 3 ] || fail "the display gone ended the game with status $status, expected 3"
grep -q 9 "$stage.unsaved" 2>/dev/null || fail "the edit not saved was lost with the display"
checkers_end
[ -z "$alive" ] || { kill -9 $alive; fail "the checker outlived the game whose display went:$alive"; }
echo "the display gone: status $status, the edit kept, the checker killed"
echo "PASS: rescued edits never over another's file, offered again; Ctrl+S keeps the mode, refuses what it must; misbehaving checkers never hold the game"

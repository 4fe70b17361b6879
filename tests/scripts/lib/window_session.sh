# Shared by the window scripts: a private Xvfb display, the game started in a scratch folder, and the
# Escape that ends it. Source it with the script's BUILD_DIR and SOURCE_DIR still its arguments (or after
# setting `build` and `source`); it sets `game`, `replay`, `tool`, `work`, `gamepid`. KEEP_WORK=1 leaves the
# scratch folder behind, to look into a failure.
limit=20 # seconds the game gets to open its window, and again to end after Escape

build=${build:-$1}
source=${source:-$(cd "$2" && pwd)}

game=$(cd "$build" && pwd)/src/app/zembrak
lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
xvfb=""
gamepid=""
game_args=() # the game's own arguments, for start_game

fail() {
    echo "FAIL: $*"
    [ -s "$work/stderr" ] && { echo "--- the game's stderr:"; cat "$work/stderr"; }
    exit 1
}

cleanup() {
    [ -n "$gamepid" ] && kill -9 "$gamepid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --tests)"
done
[ -x "$game" ] || fail "no game at $game"

# The headless replay the windows' games are checked against, and the tool that grabs and reads the screen.
replay=$(cd "$build" && pwd)/tools/replay/zembrak-replay
tool=$(cd "$build" && pwd)/tests/zembrak-screentool
need_screen_tool() {
    [ -x "$tool" ] || fail "no screen tool at $tool"
}

# Xvfb picks a free display itself and writes its number, so parallel runs never collide. The screen's
# size may be given (default 1024x768). It keeps what is set on the root window (the X resources) when
# the client that set it leaves, as a desktop session's server does.
start_display() {
    # Emptied here, not by the redirection below: that runs in the background and may come after the
    # wait has read a number an earlier server of this script left.
    : >"$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
}

# A window manager, for what only one does: fullscreen on request, a title bar, the focus.
wm=""
start_window_manager() {
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh --tests)"
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # openbox manages the screen once its check window is there.
    for _ in $(seq 100); do
        xdotool search --classname openbox >/dev/null 2>&1 && return
        sleep 0.1
    done
    fail "openbox did not start"
}

# Gives the game the checkout's data folder.
link_game_data() {
    [ -d "$source/data" ] || fail "no data folder in $source"
    ln -s "$source/data" "$work/data"
}

# Starts the game in $work with a real window (no dummy video driver), the environment given as
# arguments (e.g. SDL_AUDIODRIVER=dummy) and the game's arguments in `game_args`. Its settings live in
# $work/config, so the machine's own never change a check. In a sanitizer build, the D-Bus library SDL
# opens keeps a buffer to the end, which is not the game's to free.
# The frame alone in the window, as the headless replay draws it, unless a script sets `surround=1` to see
# the border and the panel around it.
surround=0
start_game() {
    printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
    if [ "$surround" = 0 ] && ! grep -qs '^surround = ' "$work/config/zembrak/settings.ini"; then
        mkdir -p "$work/config/zembrak"
        echo "surround = false" >>"$work/config/zembrak/settings.ini"
    fi
    # A session bus that is not there: with none named, libdbus forks a helper to start one while the game's
    # reading threads allocate, and under AddressSanitizer that child can stop for ever on the allocator's
    # lock, held at the fork.
    # Japanese by the locale, as the headless frames are lettered, unless the caller names a locale.
    (cd "$work" && exec env -u SDL_VIDEODRIVER -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8 \
        XDG_CONFIG_HOME="$work/config" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" "$@" \
        LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$game" "${game_args[@]}") \
        2>"$work/stderr" &
    gamepid=$!
}

# The title's line on the options already seen, so that the title in the window is the game's own.
no_options_hint() {
    mkdir -p "$work/config/zembrak"
    echo "options_hint = false" >>"$work/config/zembrak/settings.ini"
}

# The title as the headless game draws it, in $work/title.png: the window shows it once the game runs.
draw_headless_title() {
    (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --frames 1 --shot 0:title.png) ||
        fail "the replay could not draw the title"
}

# Sets `wid` to the game's window once the window is there: the one titled "Zembrak", or whose title
# matches the pattern given.
wait_for_window() {
    local title=${1:-^Zembrak\$}
    wid=$(timeout $limit xdotool search --sync --name "$title" | head -n1)
    [ -n "$wid" ] && return 0
    # Whether the game died or hung tells a crash from a slow machine.
    local state="gone"
    kill -0 "${gamepid:-}" 2>/dev/null && state="still running"
    fail "no window titled $title within $limit s; the game is $state"
}

# The window's size in X pixels, as WIDTHxHEIGHT.
geometry() {
    xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'
}

# Waits up to 5 s for the window to take the size $1 (WIDTHxHEIGHT).
window_becomes() {
    for _ in $(seq 50); do
        [ "$(geometry)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits until the window shows the picture $1 (a PNG), grabbed with the screen tool $2: the game is then
# in its frame loop, past the start-up during which a key pressed and released is never seen.
wait_for_picture() {
    for _ in $(seq $((limit * 10))); do
        "$2" grab "$wid" "$work/now.png" 2>/dev/null && "$2" same "$work/now.png" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the window never showed $1"
}

# Grabs the window into $work/NAME.png until it holds the same pixels as one of the pictures $work/SHOT.png
# named after it, twenty times at most; false when it never does.
shows_one_of() {
    local name=$1 shot
    shift
    for _ in $(seq 20); do
        grab "$name"
        for shot in "$@"; do same "$name" "$shot" && return 0; done
    done
    return 1
}

# Eight stages in $work/set of one block each, in the ball's first flight, so that a stage is cleared within
# seconds; each has a metal block of its own out of the way, so each is a stage of its own, with its own
# record.
write_quick_set() {
    mkdir "$work/set"
    for stage in 1 2 3 4 5 6 7 8; do
        for row in $(seq 15); do
            case $row in
            1) printf '%026d\r\n' "$((6 * 10 ** (stage * 2)))" ;;
            14) printf '00000000000000000100000000\r\n' ;;
            *) printf '00000000000000000000000000\r\n' ;;
            esac
        done >"$work/set/stage$stage.txt"
    done
}

# Starts the game as start_game does, waits for its window, gives it the focus and waits until it shows
# the title draw_headless_title drew.
start_game_at_title() {
    start_game "$@"
    wait_for_window
    xdotool windowfocus --sync "$wid" 2>/dev/null
    wait_for_picture "$work/title.png" "$tool"
}

# KEY stays down until the game has ended: a key pressed and released between two frames is never seen,
# and a slow start (a sanitizer build) may not have reached its first frame yet. Fails unless the game
# ends with status 0.
key_ends_game() {
    xdotool keydown "$1"
    for _ in $(seq $((limit * 10))); do
        kill -0 "$gamepid" 2>/dev/null || break
        sleep 0.1
    done
    xdotool keyup "$1"
    kill -0 "$gamepid" 2>/dev/null && fail "the game still runs $limit s after $1"
    wait "$gamepid"
    local status=$?
    gamepid=""
    [ "$status" -eq 0 ] || fail "exit status $status after $1, expected 0"
}

# Escape ends the game. On a stage the game first asks, and a second Escape answers: the first press
# opens the prompt, the held one ends the game.
escape_ends_game() {
    xdotool key Escape
    sleep 0.2
    key_ends_game Escape
}

# The run the game started again to race, named by the --race of its new command line; empty when it
# did not start one within the limit.
raced_run() {
    local raced=""
    for _ in $(seq $((limit * 10))); do
        raced=$(tr '\0' '\n' <"/proc/$gamepid/cmdline" 2>/dev/null | grep -A1 -x -- --race | tail -n1)
        [ -n "$raced" ] && break
        sleep 0.1
    done
    echo "$raced"
}

# Presses KEY long enough for a frame to see it, and lets the game answer.
press_key() {
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
    sleep 0.3
}

# With the tests' screen tool in `tool`: the window grabbed into $work/NAME.png, and whether two such
# pictures hold the same pixels (in their first ROWS rows only, when given).
grab() { "$tool" grab "$wid" "$work/$1.png" || fail "cannot grab the window"; }
same() { "$tool" same "$work/$1.png" "$work/$2.png" ${3:+"$3"} >/dev/null 2>&1; }

# Waits up to 5 s for the line $1 in the settings file.
settings_say() {
    for _ in $(seq 50); do
        grep -qx "$1" "$work/config/zembrak/settings.ini" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# The window's picture as a short digest, to tell pictures apart. The system Python starts fastest; any
# python3 will do.
python=$(command -v /usr/bin/python3 || command -v python3) || fail "python3 is not installed"
window_digest() { xwd -silent -id "$wid" | "$python" "$lib/window_digest.py"; }

# Grabs until a picture other than $1 shows, for up to $limit s (a sanitizer build is slow), and prints
# it; false if none does.
changes_from() {
    local deadline=$((SECONDS + limit)) now
    while [ $SECONDS -lt $deadline ]; do
        now=$(window_digest)
        [ "$now" != "$1" ] && echo "$now" && return 0
        sleep 0.1
    done
    return 1
}

# Z leaves the title, Z again starts Stage1, whose ball is then held on the bar. Each press is held until
# the picture changes, since a key pressed and released between two frames is never seen.
start_first_stage() {
    local screen shown
    for screen in title stage-select; do
        shown=$(window_digest)
        xdotool keydown z
        changes_from "$shown" >/dev/null || fail "Z does not leave the $screen screen"
        xdotool keyup z
        sleep 0.3
    done
}

# Whether SDL's disk audio driver wrote only zeros to the file $audio from byte $1 up to byte $2. (A
# stream piped into `cmp - /dev/zero` never compares equal: cmp reports the end of the shorter input.)
audio_silent() { cmp -s -n "$(($2 - $1))" -i "$1:0" "$audio" /dev/zero; }

#!/usr/bin/env bash
# Started where no session bus is named, the game opens its window without running dbus-launch to start
# one (a daemon that would outlive it): a dbus-launch of its own on the PATH says whether it ran.
# Usage: window_session_bus.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

# libdbus tries the installed one before the PATH, so there the check would see nothing.
if [ -e /usr/bin/dbus-launch ]; then
    echo "SKIP: /usr/bin/dbus-launch is installed, and libdbus would run it rather than the one given here"
    exit 0
fi
link_game_data
start_display
mkdir -p "$work/bin"
printf '#!/bin/sh\ntouch "%s/dbus-launch-ran"\nexit 1\n' "$work" >"$work/bin/dbus-launch"
chmod +x "$work/bin/dbus-launch"
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
(cd "$work" && exec env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER PATH="$work/bin:$PATH" \
    XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$game") 2>"$work/stderr" &
gamepid=$!

wait_for_window
[ ! -e "$work/dbus-launch-ran" ] || fail "the game ran dbus-launch to start a session bus"
xdotool windowfocus --sync "$wid" 2>/dev/null
escape_ends_game
echo "PASS: no session bus named, none started, and the window opened"

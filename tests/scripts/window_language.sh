#!/usr/bin/env bash
# The player's language in a real window (under Xvfb): with lang at its default, auto, a Japanese locale
# letters the game in Japanese, its frames (the stage select, play and the pause menu) equal to the
# headless game's, and an English one in English;
# the options' Language entry changes the lettering of a running game at once, pictures and text alike,
# and a run played in English replays headless.
# Usage: window_language.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint

# Headless frames: the stage select (cursor on Stage1), Stage1 in play and the pause menu over it, each
# in three frames running, since the held ball blinks (Stage1 has no shooters: nothing else moves); the pause menu again from a folder whose lettered
# pictures are the English ones.
printf '1 A\n2 -\n4 A\n5 -\n8 B\n9 -\n' >"$work/pause.in"
shots=(--shot 3:select.png)
for f in 5 6 7; do shots+=(--shot "$f:play-$f.png"); done
for f in 20 21 22; do shots+=(--shot "$f:pause-ja-$f.png"); done
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input pause.in --frames 23 "${shots[@]}") ||
    fail "the replay could not draw the stage select and the pause menu"
mkdir -p "$work/english/data"
cp -r "$source/data/." "$work/english/data/"
cp "$source"/data/en/* "$work/english/data/"
shots=()
for f in 20 21 22; do shots+=(--shot "$f:$work/pause-en-$f.png"); done
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --root "$work/english" --input "$work/pause.in" --frames 23 \
    "${shots[@]}" || fail "the replay could not draw the English pause menu"

press() { press_key "$1"; }
# Whether the window shows the pause menu as the headless game letters it in $1.
paused_in() {
    grab paused
    for f in 20 21 22; do same paused "pause-$1-$f" && return 0; done
    return 1
}

start_display 1024x768 # scale 1: grabs compare with headless frames as they are

# --- A Japanese locale: the stage select and the pause menu are the headless game's, pixel for pixel.
start_game SDL_AUDIODRIVER=dummy LANG=ja_JP.UTF-8
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
press z
wait_for_picture "$work/select.png" "$tool"
press z
shows_one_of play play-5 play-6 play-7 || fail "with LANG=ja_JP.UTF-8 Stage1 in play is not the game's own frame"
press x
paused_in ja || fail "with LANG=ja_JP.UTF-8 the pause menu is not the game's own"
escape_ends_game

# --- An English locale, given the gettext way: LANGUAGE names it over a Japanese LANG.
game_args=(--record "$work/english.zrec")
start_game SDL_AUDIODRIVER=dummy LANG=ja_JP.UTF-8 LANGUAGE=en_GB:ja
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null
press z
sleep 0.3
grab select-en
same select-en select 128 || fail "in English the stage list itself differs from the game's"
same select-en select && fail "with LANGUAGE=en_GB the stage select's help is still in Japanese"
press z
press x
paused_in en || fail "with LANGUAGE=en_GB the pause menu is not lettered in English"

# --- The options' Language entry, stepped from Automatic to 日本語: the pause menu's pictures change at
# once, and the stage select's help after it.
press F1
press Right
press Escape
sleep 0.3
paused_in ja || fail "choosing 日本語 in the options left the pause menu in English"
settings_say "lang = ja" || fail "the choice of 日本語 was not saved"
press Down
press z # back to the title
press z
wait_for_picture "$work/select.png" "$tool"
escape_ends_game
# The lettering is how the game looks, not what it plays: the headless game, in Japanese, takes the run.
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" --input english.zrec) 2>"$work/replay.err" ||
    fail "a run played in English does not replay headless: $(cat "$work/replay.err")"
echo "PASS: a Japanese locale letters the game as the headless one, LANGUAGE=en_GB in English; the options change it at once"

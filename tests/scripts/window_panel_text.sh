#!/usr/bin/env bash
# Every text of the executable's panels stays inside its panel, in English and in Japanese (under Xvfb):
# each entry of the options with its line on what it does, the controls (their rows, the wait for a new
# key and the line a key another button has brings), the stage sets, the records and the stage maker,
# all over the stage select, whose frame is black right of the panels; a notice over a panel stands
# clear of its title; the quit prompt and a notice without a panel stay inside the frame.
# Usage: window_panel_text.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
. "$(dirname "$0")/lib/window_session.sh"

need_screen_tool
link_game_data
no_options_hint

# The panels' box spans x 48 to 591 and y 16 to 463 of the frame: nothing may be lit beside or below it.
inside_panel() {
    grab "$1"
    local right below
    right=$("$tool" lit "$work/$1.png" 592 0 640 480)
    below=$("$tool" lit "$work/$1.png" 48 464 592 480)
    [ "$right" = none ] && [ "$below" = none ] ||
        fail "in $lang, $2 runs past its panel's edge ($right pixels lit right of it, $below below)"
}
# What the window shows over $1 lies inside the frame, not cut at either edge.
inside_frame() {
    grab "$2"
    local box left right
    box=$("$tool" differ "$work/$1.png" "$work/$2.png")
    read -r left _ right _ <<<"$box"
    [ "$box" != none ] || fail "in $lang, $3 does not show"
    [ "$left" -gt 0 ] && [ "$right" -lt 640 ] || fail "in $lang, $3 is cut at the frame's edge ($box)"
}
press() { press_key "$1"; }

start_display 1024x768 # scale 1: the grab is the frame
for lang in en_US.UTF-8 ja_JP.UTF-8; do
    start_game SDL_AUDIODRIVER=dummy LANG=$lang XDG_DATA_HOME="$work/share"
    wait_for_window
    xdotool windowfocus --sync "$wid" 2>/dev/null
    sleep 1
    press z
    grab select
    press minus # a notice without a panel: the volume
    inside_frame select volume-notice "the volume's notice"
    sleep 2
    press equal
    sleep 2

    press F1
    # Every entry, down the list until it wraps round to the first.
    inside_panel options-1 "the options' first entry"
    for entry in $(seq 2 40); do
        press Down
        inside_panel options-$entry "the options' entry $entry"
        same options-$entry options-1 && break
    done
    [ "$entry" -lt 40 ] || fail "in $lang, the options' entries never came round to the first"
    # The controls: Language, Fullscreen, Scale, the frame, five of the sound, then Controls.
    for _ in $(seq 9); do press Down; done
    press Return
    for row in $(seq 9); do
        inside_panel controls-$row "the controls' row $row"
        press Down
    done
    for _ in $(seq 9); do press Up; done
    press Return # Left's new key
    inside_panel waiting "the wait for a new key"
    press x # B's: the line says what would move
    inside_panel swap "the line on a key another button has"
    same swap waiting 50 || fail "in $lang, a notice over the controls covers their title"
    press Escape
    press Escape
    # The records (entry 13), the stage sets (16) and the stage maker (18).
    for _ in $(seq 3); do press Down; done
    press Return
    inside_panel records "the records"
    press Escape
    for _ in $(seq 3); do press Down; done
    press Return
    inside_panel stage-sets "the stage sets"
    press Escape
    press Down
    press Down
    press Return
    inside_panel make-stage "the stage maker"
    press Escape
    press F1

    press z # Stage1, and the question on Escape
    sleep 0.5
    grab stage
    xdotool key Escape
    sleep 0.5
    inside_frame stage prompt "the quit prompt"
    key_ends_game Escape
done
echo "PASS: every panel's text stays inside it in English and in Japanese; notices clear of the titles"

#!/usr/bin/env bash
# Makes the README's screenshots under docs/ by replaying scripted and autoplayed runs of the real game.
# Usage: tools/make-screenshots.sh [BUILD_DIR]   (default: build; needs zembrak-replay and zembrak-stagecheck)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
replay="$build/tools/replay/zembrak-replay"
checker="$build/tools/stagecheck/zembrak-stagecheck"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$top/docs"

# A game folder with every asset, whose Stage1 is the given stage file.
root_for() {
    local root="$work/root-$1"
    mkdir -p "$root/data"
    cp -r "$top/data/." "$root/data/"
    cp "$top/data/$1" "$root/data/stage1.txt"
    echo "$root"
}

# shoot ROOT INPUT FRAME NAME: one frame of a replay as docs/NAME.png.
shoot() {
    "$replay" --root "$1" --seed 1 --input "$2" --frames $(($3 + 1)) --shot "$3:$top/docs/$4.png" >/dev/null
}

root=$(root_for stage1.txt)
printf '0 -\n' > "$work/idle.in"
shoot "$root" "$work/idle.in" 2 title

# Stage select with the cursor moved to Stage2, which shows in light red.
printf '10 A\n11 -\n14 Down\n15 -\n' > "$work/select.in"
shoot "$root" "$work/select.in" 30 stage-select

# The first shown frame of each stage: Down n-1 times on the menu, then A.
for n in 1 2 3 4 5 6 7 8; do
    {
        printf '10 A\n11 -\n'
        for ((k = 1; k < n; k++)); do printf '%d Down\n%d -\n' $((12 + 2 * k)) $((13 + 2 * k)); done
        printf '40 A\n41 -\n'
    } > "$work/start$n.in"
    shoot "$root" "$work/start$n.in" 41 "stage$n"
done

# The pause menu over the first stage.
printf '10 A\n11 -\n40 A\n41 -\n60 B\n' > "$work/pause.in"
shoot "$root" "$work/pause.in" 70 pause

# Game over: three self-destructs, each after the new ball is back on the bar.
printf '10 A\n11 -\n40 A\n41 -\n60 L\n61 -\n190 L\n191 -\n320 L\n321 -\n' > "$work/gameover.in"
shoot "$root" "$work/gameover.in" 460 gameover

# The autoplayer clears the first stage; the clear overlay a little after its last block.
"$checker" --data "$top" --seeds 1 --record "$work/clear.in" "$top/data/stage1.txt" >/dev/null
last=$(tail -n 1 "$work/clear.in" | cut -d' ' -f1)
shoot "$root" "$work/clear.in" $((last - 1)) clear

# The same game over and clear in English: the lettered pictures as the English choice reads them.
english="$work/root-english"
mkdir -p "$english/data"
cp -r "$top/data/." "$english/data/"
cp "$top"/data/en/* "$english/data/"
shoot "$english" "$work/gameover.in" 460 english-game-over
shoot "$english" "$work/clear.in" $((last - 1)) english-clear

# Stage 8 in full swing: the autoplayer's run, at a frame with spiral shots and rings of broken blocks.
"$checker" --data "$top" --seeds 1 --record "$work/play.in" "$top/data/stage8.txt" >/dev/null
shoot "$(root_for stage8.txt)" "$work/play.in" "${PLAY_FRAME:-2405}" play

echo "screenshots written to $top/docs"

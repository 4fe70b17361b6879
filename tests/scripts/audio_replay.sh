#!/usr/bin/env bash
# A replayed run that starts Stage1 records the menu cue and the stage's tune in its sound file: silence on
# the title, the cue when A is pressed, silence on the stage-select screen, then the tune playing on.
set -u
build="$1"
replay="$build/tools/replay/zembrak-replay"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ ! -x "$replay" ]; then
    echo "FAIL: $replay is not built"
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"

# One row of plain blocks, so the stage is neither empty (cleared at once) nor finished within the run.
{
    printf '11111111111111111111111111\r\n'
    printf '00000000000000000000000000\r\n%.0s' {1..14}
} > "$work/data/stage1.txt"

# The cue: 960 frames (0.02 s, just over one game frame) of a constant 16-bit stereo level.
{
    printf 'RIFF\xe4\x0e\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x80\xbb\x00\x00\x00\xee\x02\x00'
    printf '\x04\x00\x10\x00data\x00\x0f\x00\x00'
    printf '%.0s\x00\x20\x00\x20' {1..960}
} > "$work/data/decide18.wav"

# The stage's tune: one note held for two seconds (480 ticks per quarter note at 120 bpm), then the end.
{
    printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0'
    printf 'MTrk\x00\x00\x00\x10'
    printf '\x00\xc0\x50\x00\x90\x3c\x6e\x8f\x00\x80\x3c\x00\x00\xff\x2f\x00'
} > "$work/data/sol_forest004.mid"

# A on the title at frame 1, released at 3, A again at 5: the stage starts in frame 5.
printf '1 A\n3 -\n5 A\n7 -\n' > "$work/input.txt"

if ! "$replay" --root "$work" --frames 120 --input "$work/input.txt" --audio "$work/out.wav" > "$work/log" 2>&1; then
    echo "FAIL: zembrak-replay failed"
    cat "$work/log"
    exit 1
fi
if [ "$(dd if="$work/out.wav" bs=1 skip=36 count=4 2>/dev/null)" != "data" ]; then
    echo "FAIL: out.wav has no plain 44-byte header"
    exit 1
fi

# Root mean square of each game frame's 800 stereo frames, one line per frame.
od -An -v -t d2 -j 44 -w2 "$work/out.wav" | awk '
    { sum += $1 * $1; n++; if (n == 1600) { printf "%.1f\n", sqrt(sum / n); sum = 0; n = 0 } }
' > "$work/rms.txt"

frames=$(wc -l < "$work/rms.txt")
rms() { sed -n "$(($1 + 1))p" "$work/rms.txt"; }
failed=0
check() {
    local what="$1" frame="$2" test="$3"
    local value
    value=$(rms "$frame")
    if ! awk -v v="$value" "BEGIN { exit !(v $test) }"; then
        echo "FAIL: $what: frame $frame has level $value, expected $test"
        failed=1
    fi
}

[ "$frames" -eq 120 ] || { echo "FAIL: $frames frames of sound, expected 120"; exit 1; }
check "the title is silent" 0 "== 0"
check "the cue sounds when A leaves the title" 1 "> 1000"
check "the stage-select screen is silent" 3 "== 0"
check "the stage-select screen is silent" 4 "== 0"
check "the cue and the tune start with the stage" 5 "> 1000"
for frame in $(seq 30 10 110); do
    check "the tune plays on after the cue" "$frame" "> 300"
done
exit "$failed"

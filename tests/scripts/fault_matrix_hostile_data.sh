#!/usr/bin/env bash
# Data files made to cost the game memory or time, in whole headless runs from the title into Stage 1 with
# the sound rendered (--audio: without it the synthesizer and the mixer are skipped): every picture a bomb
# of a few kilobytes declaring 4096 x 4096 pixels; Stage 1's tune at a microsecond a quarter note, or with
# 100,000 or 1.5 million resets of the synthesizer at its first tick, or striking every key of every
# instrument. The game plays on, names each file once, and its peak memory stays within bounds of a run
# with the shipped data.
# Usage: fault_matrix_hostile_data.sh BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/lib/headless_session.sh"
python=$(command -v /usr/bin/python3 || command -v python3)

fail() {
    echo "FAIL: $*"
    exit 1
}
[ -x "$replay" ] || fail "no replay tool at $replay"
[ -n "$python" ] || fail "python3 is not installed"

# A on the title at frame 1, A again at 5: Stage 1 starts in frame 5 with its tune.
printf '1 A\n3 -\n5 A\n7 -\n' >"$work/input.txt"

# A data folder of its own for a case: the shipped files, linked, with the ones the case replaces.
data_for() {
    mkdir -p "$work/$1/data"
    for file in "$source"/data/*; do
        ln -s "$file" "$work/$1/data/"
    done
}

# Runs 150 frames of the case headless, with the sound; sets `peak` (KB), `status` and leaves the stderr
# in $work/NAME.err.
run_case() {
    local name=$1
    status=0
    /usr/bin/time -f %M -o "$work/$name.peak" timeout 120 "$replay" --root "$work/$name" --frames 150 \
        --input "$work/input.txt" --audio "$work/$name.wav" 2>"$work/$name.err" || status=$?
    peak=$(tail -n1 "$work/$name.peak")
}

data_for shipped
run_case shipped
[ "$status" = 0 ] || fail "the shipped data: status $status: $(cat "$work/shipped.err")"
base=$peak
echo "the shipped data: peak $base KB"

# --- Eleven picture bombs: every picture the game loads, PNG and BMP alike, declares 4096 x 4096.
data_for bombs
"$python" - "$work/bombs/data" <<'EOF'
import os, struct, sys, zlib
folder = sys.argv[1]
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
def png(width, height):  # 1-bit grey, all black: a few kilobytes
    rows = (b'\0' + bytes((width + 7) // 8)) * height
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 1, 0, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))
def bmp(width, height):  # 8-bit run-length whose only run is the end of the picture: 60 bytes
    return (b'BM' + struct.pack('<IHHI', 60, 0, 0, 58) +
            struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 1, 2, 0, 0, 1, 0) + b'\0\0\0\0' + b'\0\1')
for name in sorted(os.listdir(folder)):
    path = os.path.join(folder, name)
    if name.endswith('.png') or name.endswith('.bmp'):
        os.unlink(path)
        with open(path, 'wb') as out:
            out.write(png(4096, 4096) if name.endswith('.png') else bmp(4096, 4096))
EOF
pictures=$(find "$work/bombs/data" -maxdepth 1 -type f \( -name '*.png' -o -name '*.bmp' \) | wc -l)
[ "$pictures" -ge 11 ] || fail "only $pictures pictures to replace"
run_case bombs
[ "$status" = 0 ] || fail "picture bombs: status $status: $(head -c 2000 "$work/bombs.err")"
for file in "$work"/bombs/data/*.png "$work"/bombs/data/*.bmp; do
    [ "$(grep -c "$(basename "$file")" "$work/bombs.err")" = 1 ] || fail "$(basename "$file") not named once"
done
echo "eleven picture bombs: peak $peak KB, $(grep -c . "$work/bombs.err") lines, the first: $(head -n1 "$work/bombs.err")"
[ $((peak - base)) -lt $((64 * 1024)) ] || fail "picture bombs cost $(((peak - base) / 1024)) MB more"

# --- Stage 1's tune made hostile, as the Python below writes it into the case's data folder.
hostile_tune() { # CASE PYTHON
    data_for "$1"
    rm "$work/$1/data/sol_forest004.mid"
    "$python" -c "$2" "$source/data/sol_forest004.mid" "$work/$1/data/sol_forest004.mid" || fail "$1: not written"
    run_case "$1"
    [ "$status" = 0 ] || fail "$1: status $status: $(head -c 2000 "$work/$1.err")"
    [ "$(wc -l <"$work/$1.err")" = 1 ] || fail "$1: not one line: $(head -c 2000 "$work/$1.err")"
    grep -q "^zembrak: $3" "$work/$1.err" || fail "$1: $(cat "$work/$1.err")"
    echo "$1: $(wc -c <"$work/$1/data/sol_forest004.mid") bytes, peak $peak KB: $(cat "$work/$1.err")"
}
midi='import struct, sys
def var(n):
    out = bytes([n & 0x7F])
    while n > 0x7F:
        n >>= 7
        out = bytes([0x80 | (n & 0x7F)]) + out
    return out
def track(events):
    return b"MTrk" + struct.pack(">I", len(events)) + events
def tune(events):
    open(sys.argv[2], "wb").write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + track(events + b"\x01\xff\x2f\x00"))
'
hostile_tune too-fast 'import sys
tune = open(sys.argv[1], "rb").read()
at = tune.index(b"\xff\x51\x03")
open(sys.argv[2], "wb").write(tune[:at + 3] + b"\x00\x00\x01" + tune[at + 6:])' \
    "the tune ./data/sol_forest004.mid is stopped: it asks for more than 256 events in 1.3 ms$"
reset='b"\x00\xf0\x05\x7e\x7f\x09\x01\xf7"' # General MIDI on: a reset of the synthesizer
hostile_tune resets "$midi
tune(b\"\\x00\\x90\\x3c\\x64\" + $reset * 100000)" \
    "the tune ./data/sol_forest004.mid is stopped: it asks for more than 256 events in 1.3 ms$"
hostile_tune flood "$midi
tune(b\"\\x00\\x90\\x3c\\x64\" + $reset * 1500000)" \
    "cannot play the tune ./data/sol_forest004.mid: it holds more than 262144 events, which no tune needs$"
hostile_tune every-instrument "$midi
events = b\"\"
for program in range(128):
    events += bytes([0, 0xC0, program])
    for key in range(128):
        events += bytes([0, 0x90, key, 100, 1, 0x80, key, 0])
tune(events)" \
    "the tune ./data/sol_forest004.mid needs [0-9]* MB of instrument samples, more than the 24 MB a tune may hold; it stays silent$"
[ $((peak - base)) -lt $((32 * 1024)) ] || fail "a tune striking every instrument cost $(((peak - base) / 1024)) MB more"

echo "PASS: hostile data played on within bounds, each file named once"

#!/usr/bin/env bash
# Hostile recordings and scripts, as `zembrak-replay --input` and `zembrak --watch` read them: a FIFO, a
# device, a folder, a file past the size bound, one huge line, bytes no terminal should see. Each is refused
# at once with status 2 and one short printable line; the largest script the bound allows is read in less
# than twice its size of memory.
# Usage: fault_matrix_input_files.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
replay=$build/tools/replay/zembrak-replay
game=$build/src/app/zembrak
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*"
    exit 1
}
[ -x "$replay" ] || fail "no replay tool at $replay"
[ -x "$game" ] || fail "no game at $game"
mkdir "$work/root"
ln -s "$(cd "$2" && pwd)/data" "$work/root/data"

mkfifo "$work/fifo.in"
mkdir "$work/folder.in"
truncate -s 17M "$work/huge.in" # past the bound, and sparse: it costs no disk
head -c 8M /dev/zero | tr '\0' 'A' >"$work/line.in"
printf '0 A\n5 \033[2J\033]0;owned\007\001\377\n' >"$work/escapes.in"

# Refused: status 2 within the time bound (a blocked or swollen read is killed), one line naming the file
# and the fault, no byte outside printable ASCII, and no line longer than the name and a short excerpt.
refused() { # WHO EXPECTED FILE COMMAND...
    local what="$1 $(basename "$3")" expected=$2 file=$3 status=0
    shift 3
    timeout 20 "$@" 2>"$work/err" >/dev/null || status=$?
    [ "$status" = 2 ] || fail "$what: status $status, expected 2: $(head -c 300 "$work/err")"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$what: $(wc -l <"$work/err") lines: $(head -c 300 "$work/err")"
    grep -q "$file.*$expected" "$work/err" || fail "$what: '$(head -c 300 "$work/err")' lacks '$expected'"
    LC_ALL=C grep -q '[^ -~]' "$work/err" && fail "$what: unprintable bytes on stderr"
    [ "$(wc -c <"$work/err")" -lt $((${#file} + 200)) ] || fail "$what: a line of $(wc -c <"$work/err") bytes"
    echo "$what: $(cat "$work/err")"
}
for file in fifo.in:"not a regular file" /dev/zero:"not a regular file" /dev/urandom:"not a regular file" \
    folder.in:"Is a directory" huge.in:"larger than 16777216 bytes" line.in:"1:1025: the line is longer than 1024" \
    escapes.in:"2:3: unknown button '?\[2J?\]0;owned???'"; do
    name=${file%%:*}
    [ "${name#/}" = "$name" ] && name=$work/$name
    refused "zembrak-replay --input" "${file#*:}" "$name" "$replay" --input "$name" --root "$work/root"
done
# The game reads recordings to watch with the same reader; it refuses before any window (no display here).
for name in "$work/fifo.in" /dev/zero; do
    refused "zembrak --watch" "not a regular file" "$name" env -u DISPLAY "$game" --watch "$name" --data "$work/root"
done

# The largest script the bound allows, every line as short as a step can be: peak memory grows by less than
# twice the file over a run with a one-line script. Under AddressSanitizer every allocation carries its
# redzones, shadow and quarantine, so the peak there says nothing of the reader's own memory.
if grep -q '^ZEMBRAK_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "PASS: every hostile input refused at once in one short line (memory not measured under the sanitizers)"
    exit 0
fi
awk 'BEGIN { for (f = 0; bytes < 16 * 1024 * 1024 - 12; f++) { line = f " A"; print line; bytes += length(line) + 1 } }' \
    >"$work/longest.in"
printf '0 A\n' >"$work/short.in"
peak() { # peak resident KB of a one-frame replay of the script $1
    /usr/bin/time -f %M "$replay" --root "$work/root" --frames 1 --input "$1" 2>&1 >/dev/null | tail -n1
}
base=$(peak "$work/short.in")
longest=$(peak "$work/longest.in")
size=$(($(wc -c <"$work/longest.in") / 1024))
echo "a script of $size KB: peak $longest KB, against $base KB with one line"
[ $((longest - base)) -lt $((2 * size)) ] || fail "reading $size KB of script took $((longest - base)) KB more"
echo "PASS: every hostile input refused at once in one short line; the largest script read in under twice its size"

#!/usr/bin/env bash
# zembrak-replay as a program: its arguments, its errors, and the dump, picture and sound files it writes.
set -euo pipefail
build="$1"
source="$2"
replay="$build/tools/replay/zembrak-replay"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root" "$work/out"
cp -r "$source/tests/fixtures/game/root/data" "$work/root/"
for row in $(seq 15); do
  if [ "$row" = 4 ]; then printf '00000000000011000000000000\r\n'; else printf '00000000000000000000000000\r\n'; fi
done >"$work/root/data/stage1.txt"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the replay from $work/out; sets status, and leaves stdout and stderr in files.
run() {
  status=0
  (cd "$work/out" && "$replay" "$@" >stdout.txt 2>stderr.txt) || status=$?
}

# A bad input line is named, and nothing runs.
printf '0 A\n5 A+Jump\n' >"$work/out/bad.txt"
run --root ../root --input bad.txt --dump dump.jsonl
[ "$status" = 2 ] || fail "bad input: status $status"
grep -q 'bad.txt:2' "$work/out/stderr.txt" || fail "bad input: the line is not named: $(cat "$work/out/stderr.txt")"
[ ! -s "$work/out/dump.jsonl" ] || fail "bad input: frames were dumped"

printf '3 A\n2 -\n' >"$work/out/backwards.txt"
run --root ../root --input backwards.txt
[ "$status" = 2 ] || fail "frames out of order: status $status"
grep -q 'backwards.txt:2' "$work/out/stderr.txt" || fail "frames out of order: the line is not named"

run --speed 3
[ "$status" = 2 ] || fail "unknown option: status $status"
[ "$(cat "$work/out/stderr.txt")" = "zembrak-replay: unknown option '--speed'
Try 'zembrak-replay --help'." ] || fail "unknown option: $(cat "$work/out/stderr.txt")"
run -h
[ "$status" = 0 ] && head -n1 "$work/out/stdout.txt" | grep -q '^Usage: zembrak-replay ' &&
  grep -q '^      --data DIR ' "$work/out/stdout.txt" || fail "-h: status $status: $(cat "$work/out/stdout.txt")"

# Without --root the data is found as the game finds it: --data, ZEMBRAK_DATA, the current folder, the
# installed one; where none holds it, one line names the places tried (this build has no installed data).
run --frames 2
[ "$status" = 2 ] || fail "no data: status $status"
[ "$(cat "$work/out/stderr.txt")" = "zembrak-replay: no data/ folder in $work/out or $(cd "$(dirname "$replay")/.." && pwd)/share/zembrak; name the folder that holds it with --data DIR" ] ||
  fail "no data: $(cat "$work/out/stderr.txt")"
run --frames 2 --dump from-data.jsonl --data ../root
[ "$status" = 0 ] || fail "--data: status $status: $(cat "$work/out/stderr.txt")"
(cd "$work/out" && ZEMBRAK_DATA=../root "$replay" --frames 2 --dump from-env.jsonl 2>stderr.txt) ||
  fail "ZEMBRAK_DATA: $(cat "$work/out/stderr.txt")"
(cd "$work/root" && "$replay" --frames 2 --dump "$work/out/from-here.jsonl" 2>"$work/out/stderr.txt") ||
  fail "data in the current folder: $(cat "$work/out/stderr.txt")"
run --frames 2 --dump from-root.jsonl --root ../root
for found in from-data from-env from-here; do
  cmp -s "$work/out/$found.jsonl" "$work/out/from-root.jsonl" || fail "$found.jsonl differs from the --root run's"
done
run --root ../root --data ../root
[ "$status" = 2 ] && grep -q "cannot be used together" "$work/out/stderr.txt" || fail "--root with --data: status $status"

# A short run with every output, the outputs named relative to where the replay was started.
printf '# start stage 1 and launch\n0 A\n1 -\n2 A\n3 -\n4 A  # launch\n5 -\n' >"$work/out/play.txt"
run --root ../root --seed 5 --frames 12 --input play.txt --dump - --shot 3:first.png --shot 11:last.png \
  --audio run.wav
[ "$status" = 0 ] || fail "play: status $status: $(cat "$work/out/stderr.txt")"
[ "$(wc -l <"$work/out/stdout.txt")" = 12 ] || fail "play: expected 12 dump lines"
keys="$(head -n 1 "$work/out/stdout.txt" | grep -o '"[A-Za-z]*":' | tr -d '":' | tr '\n' ' ')"
expected="frame Screen Overlay MenuCursor JingleStarted FrameCount BallMode Ball PaddleX Lives RecoveryTimer \
BlocksLeft BlockHitThisFrame SpiralStep BlockGrid Shots Effects Sounds Music "
[ "$keys" = "$expected" ] || fail "play: keys are '$keys'"
sed -n 3p "$work/out/stdout.txt" | grep -q '"Sounds":\["SndDecide"\],"Music":\[\["start","./data/sol_forest004.mid",3\]\]' ||
  fail "play: the stage's start is not in frame 2: $(sed -n 3p "$work/out/stdout.txt")"
sed -n 5p "$work/out/stdout.txt" | grep -q '"Sounds":\["SndLaunch"\]' || fail "play: no launch in frame 4"
for picture in first last; do
  file="$work/out/$picture.png"
  [ -f "$file" ] || fail "play: $picture.png missing"
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$picture.png is no PNG"
  [ "$(od -An -tu1 -j16 -N8 "$file" | tr -s ' ')" = " 0 0 2 128 0 0 1 224" ] || fail "$picture.png is not 640 x 480"
done
[ ! -e "$work/root/first.png" ] || fail "play: a picture went into the root"

wav="$work/out/run.wav"
size="$(stat -c %s "$wav")"
field() { od -An -tu4 -j"$1" -N4 "$wav" | tr -d ' '; }
[ "$(head -c 4 "$wav")" = RIFF ] || fail "run.wav: no RIFF header"
[ "$(field 4)" = $((size - 8)) ] || fail "run.wav: RIFF size $(field 4) for a file of $size bytes"
[ "$(field 24)" = 48000 ] || fail "run.wav: rate $(field 24)"
[ "$(field 40)" = $((12 * 800 * 4)) ] || fail "run.wav: data size $(field 40), expected 12 frames of 800"

# A run nobody hears skips the synthesizer, and its dump is the one a run with sound gives, byte for byte.
# Played on the real tunes: a stage, three balls given up, the game-over jingle, back to the title, a stage.
printf '0 A\n1 -\n2 A\n3 -\n10 L\n11 -\n200 L\n201 -\n400 L\n401 -\n560 A\n561 -\n570 A\n571 -\n580 A\n581 -\n' \
  >"$work/out/jingle.txt"
run --root "$source" --input jingle.txt --frames 700 --dump unheard.jsonl
[ "$status" = 0 ] || fail "unheard: status $status: $(cat "$work/out/stderr.txt")"
run --root "$source" --input jingle.txt --frames 700 --dump heard.jsonl --audio heard.wav
[ "$status" = 0 ] || fail "heard: status $status: $(cat "$work/out/stderr.txt")"
for call in '"start","./data/sol_forest004.mid",3' '"halt"\],\["start","./data/sol_piano001.mid",1' '"Music":\[\["halt"\]\]'; do
  [ "$(grep -c "$call" "$work/out/unheard.jsonl")" -ge 1 ] || fail "unheard: the dump lacks the music call $call"
done
cmp -s "$work/out/unheard.jsonl" "$work/out/heard.jsonl" || fail "the dumps with and without sound differ"

# A stage file that breaks the format ends the run with -1 and a line naming it.
printf '0000x\r\n' >"$work/root/data/stage1.txt"
printf '0 A\n1 -\n2 A\n' >"$work/out/start.txt"
run --root ../root --input start.txt --dump dump.jsonl
[ "$status" = 255 ] || fail "broken stage: status $status"
grep -q 'stage1.txt' "$work/out/stderr.txt" || fail "broken stage: stderr does not name the file"
[ "$(wc -l <"$work/out/dump.jsonl")" = 2 ] || fail "broken stage: expected the two frames before the start"

echo "zembrak-replay: all checks passed"

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build/fuzz and runs each for a fixed time,
# seeded from data/, the test fixtures and fuzz/seeds/, with the words of its format from fuzz/dictionaries/
# where it has some. A crash, hang, leak or oversized allocation fails the run and leaves the input under
# build/fuzz/findings/TARGET/.
#   scripts/fuzz.sh [--seconds N] [TARGET...]
#   targets: stage picture wave tune text recording settings stageset (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    stage|picture|wave|tune|text|recording|settings|stageset) targets+=("$1"); shift ;;
    *) echo "usage: scripts/fuzz.sh [--seconds N] [stage|picture|wave|tune|text|recording|settings|stageset]..." >&2; exit 2 ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(stage picture wave tune text recording settings stageset)
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: --seconds takes a whole number" >&2; exit 2 ;; esac

build=build/fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRAK_FUZZ=ON \
  -DZEMBRAK_TESTS=OFF -DZEMBRAK_BENCHMARKS=OFF -DZEMBRAK_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz-}"

# The seeds of each target: the game's own files and the fixtures of that kind, copied afresh each run
# beside whatever the earlier runs found.
seed_patterns() {
  case "$1" in
    stage) echo '*.txt' ;;
    picture) echo '*.png *.bmp' ;;
    wave) echo '*.wav' ;;
    tune) echo '*.mid' ;;
    text) echo '*.txt *.md' ;;
    recording) echo '*.zrec *.in' ;;
    settings) echo '*.ini' ;;
    stageset) echo '*.set' ;; # only its own seeds: a set is written as one input (FuzzStageSet.cpp)
  esac
}

# The longest input of each target. A tune may be far longer than the rest: the fault of a tune that
# plays too fast or floods one block grows with its length, so the tune target writes inputs of up to
# 1 MB from the start (-len_control=0) rather than growing them slowly from the seeds' size.
length_options() {
  case "$1" in
    tune) echo '-max_len=1048576 -len_control=0' ;;
    *) echo '-max_len=65536' ;;
  esac
}

# A tune of some 600 KB, 150,000 notes a tick apart at the usual tempo: it plays as calmly as the game's
# own, and is one tempo away (the tune target's mutator sets them) from a tune that asks all its notes of
# one block, which a player without a bound takes seconds to render.
long_tune_seed() {
  [ -f "$1" ] || python3 - "$1" <<'EOF'
import struct, sys
events = b'\x00\xff\x51\x03\x07\xa1\x20\x00\xc0\x00'
for i in range(75000):
    key = 36 + i % 48
    events += bytes([1, 0x90, key, 90, 1, 0x80, key, 0])
events += b'\x01\xff\x2f\x00'
open(sys.argv[1], 'wb').write(b'MThd' + struct.pack('>IHHH', 6, 0, 1, 480) + b'MTrk' +
                              struct.pack('>I', len(events)) + events)
EOF
}

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  # The patterns stay patterns for find: left to the shell, '*.txt' would name CMakeLists.txt here.
  read -r -a patterns <<<"$(seed_patterns "$target")"
  for pattern in "${patterns[@]}"; do
    find data tests/fixtures "fuzz/seeds/$target" -type f -name "$pattern" -size -1024k \
      -exec cp -n -t "$corpus" {} + 2>/dev/null || true
  done
  if [ "$target" = tune ]; then
    long_tune_seed "$corpus/long-tune.mid"
  fi
  read -r -a options <<<"$(length_options "$target")"
  if [ -f "fuzz/dictionaries/$target.dict" ]; then
    options+=(-dict="fuzz/dictionaries/$target.dict")
  fi
  echo "fuzz-$target: $seconds s from $(find "$corpus" -type f | wc -l) inputs"
  # A tune renders many blocks per input, and the sanitizers slow all of it: the time bound is generous,
  # but an input that takes 30 s, or asks for 128 MB at once (no picture, sound or tune of the game needs
  # as much), is a finding. stderr is closed: the game names every refused file there; the fuzzer's and
  # the sanitizers' reports still come through.
  if ! "$build/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=30 -malloc_limit_mb=128 \
      -rss_limit_mb=2560 "${options[@]}" -close_fd_mask=2 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" >"$build/fuzz-$target.log" 2>&1; then
    failed+=("$target")
    tail -n 60 "$build/fuzz-$target.log"
    echo "fuzz-$target found a fault; the input is in $findings/:"
    ls -t "$findings" | head -n 3
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$build/fuzz-$target.log" |
    sed "s/^/fuzz-$target /" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: faults found by: ${failed[*]}"
  exit 1
fi
echo "fuzz.sh: ${#targets[@]} targets ran $seconds s each without a finding"

#!/usr/bin/env bash
# Builds and runs the benchmarks (drawing, presenting, the play update, the mixer).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh --tests
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZEMBRAK_TESTS=OFF >/dev/null
cmake --build build/bench --target zembrak_bench -j "$(nproc)"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/bench/bench/zembrak_bench \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"

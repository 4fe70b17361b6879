#!/usr/bin/env bash
# Builds and runs the benchmarks (drawing, presenting, the play update, the mixer); with --desktop, measures
# the whole game under Xvfb instead (start-up, CPU, memory, pacing, the tune's delay) on a 1x and a 2x screen,
# beside LBreakout2 and TecnoballZ, which it installs where they are missing.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--desktop" ]; then
  bash scripts/install-deps.sh --bench
else
  bash scripts/install-deps.sh --tests
fi
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZEMBRAK_TESTS=OFF >/dev/null
if [ "${1:-}" = "--desktop" ]; then
  cmake --build build/bench --target zembrak zembrak-first-frame -j "$(nproc)"
  exec bash bench/desktop/desktop_bench.sh build/bench . "${2:-5}"
fi
cmake --build build/bench --target zembrak_bench -j "$(nproc)"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/bench/bench/zembrak_bench \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"

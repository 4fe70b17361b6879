#!/usr/bin/env bash
# Builds and runs the benchmarks (drawing, presenting, the play update, the mixer); with --desktop, measures
# the whole game under Xvfb instead (start-up, CPU, memory, pacing, the tune's delay), beside LBreakout2 and
# TecnoballZ where they are installed.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh --tests
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZEMBRAK_TESTS=OFF >/dev/null
if [ "${1:-}" = "--desktop" ]; then
  cmake --build build/bench --target zembrak zembrak-first-frame -j "$(nproc)"
  exec bash bench/desktop/desktop_bench.sh build/bench . "${2:-5}"
fi
cmake --build build/bench --target zembrak_bench -j "$(nproc)"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/bench/bench/zembrak_bench \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"

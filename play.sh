#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DZEMBRAK_TESTS=OFF -DZEMBRAK_BENCHMARKS=OFF >/dev/null
# The stage checker too: the editor's F6 and the stage of the day run it beside the game.
cmake --build build/play --target zembrak zembrak-stagecheck -j "$(nproc)"
exec ./build/play/src/app/zembrak

#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test, fuzzes every loader, then
# runs the tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh --tests
jobs="$(nproc)"

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRAK_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"
# The Debian package, installed into a fresh Debian 12 root; it skips with a message where chroot is not allowed.
packaging/test-in-fresh-root.sh build/test

# Every loader under libFuzzer (clang) for 30 s; a finding fails the run and stays in build/fuzz/findings.
bash scripts/fuzz.sh --seconds 30

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZEMBRAK_WERROR=ON -DZEMBRAK_SANITIZE=ON \
  -DZEMBRAK_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -LE no-sanitize

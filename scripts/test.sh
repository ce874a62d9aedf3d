#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
# GUI tests need a display: the whole suite runs under one xvfb-run. Now and then a GUI test process
# cannot start the toolkit on the shared virtual display; a failed test is run once more, and the
# failure is kept if it fails again.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_SANITIZE=ON
cmake --build build-asan -j"$jobs"

if [ -n "${DISPLAY:-}" ]; then
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --repeat until-pass:2
else
  xvfb-run -a ctest --test-dir build-asan --output-on-failure -j"$jobs" --repeat until-pass:2
fi

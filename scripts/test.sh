#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer (warnings are
# errors), and runs every test. GUI tests need a display: the whole suite runs under one xvfb-run.
# Each test binary is one test (heavy ones in shards); `ctest -L sweep` runs only the sweeps over
# the installed nodesets, `ctest -LE sweep` everything else.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_SANITIZE=ON -DORVA_WERROR=ON -DORVA_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"

if [ -n "${DISPLAY:-}" ]; then
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
else
  # A screen larger than xvfb-run's default, so that the pictures of windows sized as on a
  # 1366x768 or 1600x1000 desktop show the whole window.
  xvfb-run -a -s "-screen 0 1920x1200x24" ctest --test-dir build-asan --output-on-failure -j"$jobs"
fi

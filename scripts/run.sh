#!/usr/bin/env bash
# Sets up what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_BUILD_TESTS=OFF -DORVA_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)" --target orvanta
# The editor finds its data (icons, nodesets, version) relative to the folder it is started from.
cd build/bin
exec ./orvanta "$@"

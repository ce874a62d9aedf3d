#!/usr/bin/env bash
# Sets up what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_BUILD_TESTS=OFF -DORVA_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)"
if [ -x build/bin/orvanta ]; then
  exec build/bin/orvanta "$@"
fi
echo "The editor's application shell is not built yet; the libraries and data tree are in build/bin." >&2

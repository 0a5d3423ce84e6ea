#!/usr/bin/env bash
# Installs what is missing, builds Bandomat with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh --tests
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests -j "$(nproc)"
ctest --test-dir build-tests --output-on-failure -j "$(nproc)"

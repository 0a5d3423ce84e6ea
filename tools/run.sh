#!/usr/bin/env bash
# Installs what is missing, builds Bandomat and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBANDOMAT_TESTS=OFF -DBANDOMAT_BENCH=OFF
cmake --build build -j "$(nproc)" --target bandomat
exec ./build/ui/bandomat

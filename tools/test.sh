#!/usr/bin/env bash
# Installs what is missing, builds Bandomat with its tests and runs every test: the programs'
# through CTest, then the browser pages in headless chromium against bandomat-cli and, for the
# pupil's window, against the Qt window played by window_script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh --tests
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests -j "$(nproc)"
ctest --test-dir build-tests --output-on-failure -j "$(nproc)"
bash tools/build_web.sh
(cd web && npm ci --no-audit --no-fund --loglevel=error &&
    BANDOMAT_CLI="$PWD/../build-tests/cli/bandomat-cli" \
    BANDOMAT_WINDOW_SCRIPT="$PWD/../build-tests/tests/ui/window_script" node --test tests/)

#!/usr/bin/env bash
# Builds the machine-file reader's fuzz target with clang and runs it for SECONDS (default 600).
# Inputs the fuzzer adds go to build-fuzz/corpus, findings (crash-*) to build-fuzz/findings;
# fuzz/corpus is only read. Further arguments go to the fuzzer: tools/fuzz.sh 60 -timeout=10
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
bash tools/deps.sh --tests # clang and its libFuzzer runtime
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBANDOMAT_FUZZ=ON \
    -DBANDOMAT_UI=OFF -DBANDOMAT_TESTS=OFF -DBANDOMAT_BENCH=OFF
cmake --build build-fuzz --target tur_reader_fuzz -j "$(nproc)"
mkdir -p build-fuzz/corpus build-fuzz/findings
exec ./build-fuzz/fuzz/tur_reader_fuzz -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/ "${@:2}" build-fuzz/corpus fuzz/corpus

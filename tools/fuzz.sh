#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them for SECONDS (default 600) together: the
# machine-file reader (corpus fuzz/corpus) and the case-file reader of bandomat-cli check
# (corpus fuzz/cases_corpus) for three tenths each, the reader of Moodle's grading sheet
# (corpus fuzz/sheet_corpus) and the zip reader of Moodle's download (corpus fuzz/zip_corpus)
# for the last two fifths, halved. Inputs the fuzzer adds go to build-fuzz/corpus,
# build-fuzz/cases_corpus, build-fuzz/sheet_corpus and build-fuzz/zip_corpus, findings
# (crash-*) to build-fuzz/findings; the corpora in fuzz/ are only read. Further arguments go to
# every fuzzer: tools/fuzz.sh 60 -timeout=10
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
part=$(( (3 * seconds + 9) / 10 ))
rest=$(( seconds - 2 * part > 2 ? seconds - 2 * part : 2 ))
half=$(( rest / 2 ))
bash tools/deps.sh --tests # clang and its libFuzzer runtime
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBANDOMAT_FUZZ=ON \
    -DBANDOMAT_UI=OFF -DBANDOMAT_CLI=OFF -DBANDOMAT_TESTS=OFF -DBANDOMAT_BENCH=OFF
cmake --build build-fuzz --target tur_reader_fuzz cases_reader_fuzz grading_sheet_fuzz \
    zip_reader_fuzz -j "$(nproc)"
mkdir -p build-fuzz/corpus build-fuzz/cases_corpus build-fuzz/sheet_corpus build-fuzz/zip_corpus \
    build-fuzz/findings
./build-fuzz/fuzz/tur_reader_fuzz -max_total_time="$part" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/ "${@:2}" build-fuzz/corpus fuzz/corpus
./build-fuzz/fuzz/cases_reader_fuzz -max_total_time="$part" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/ "${@:2}" build-fuzz/cases_corpus fuzz/cases_corpus
./build-fuzz/fuzz/grading_sheet_fuzz -max_total_time="$half" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/ "${@:2}" build-fuzz/sheet_corpus fuzz/sheet_corpus
./build-fuzz/fuzz/zip_reader_fuzz -max_total_time="$(( rest - half ))" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/ "${@:2}" build-fuzz/zip_corpus fuzz/zip_corpus

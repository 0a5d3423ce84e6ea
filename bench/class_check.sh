#!/usr/bin/env bash
# A class checked by bandomat-cli on two cores: 30 machine files (10 correct, 10 wrong, 10 that
# never halt: 5 going round in a cycle and 5 binary counters that never repeat and run to the
# step limit of 1,000,000 in every case) against 10 cases, generated into a temporary folder.
# Prints the wall time of the check on cores 0 and 1 (taskset), of the same check on one core,
# and of one file's check as the floor.
# Usage: bench/class_check.sh [build-dir]   (default: build)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build}"
cli="$build/cli/bandomat-cli"
if [[ ! -x "$cli" ]]; then
    echo "missing $cli: build the target bandomat-cli first" >&2
    exit 1
fi

class="$(mktemp -d)"
trap 'rm -rf "$class"' EXIT
bash "$root/bench/make_class.sh" "$class"

files=("$class"/*.tur)
echo "== ${#files[@]} files x 10 cases; load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"

seconds() { # the wall time of a command, in seconds
    local start=$EPOCHREALTIME
    "$@" > /dev/null || true # the check fails, as it should: exit status 1
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }'
}

two=$(seconds taskset -c 0,1 "$cli" check -j 2 "$class/faelle.txt" "${files[@]}")
one=$(seconds taskset -c 0 "$cli" check -j 1 "$class/faelle.txt" "${files[@]}")
counter=$(seconds taskset -c 0 "$cli" check -j 1 "$class/faelle.txt" "$class/zaehler_1.tur")
echo "2 cores: ${two} s"
echo "1 core:  ${one} s (1 core / 2 cores: $(awk -v a="$one" -v b="$two" 'BEGIN { printf "%.2f", a / b }'))"
echo "one counter's 10 cases (10 x 1,000,000 steps) on 1 core: ${counter} s"

#!/usr/bin/env bash
# The class of bench/class_check.sh (30 machine files against 10 cases) checked by bandomat-cli
# from a zip of it, read in memory, and from the same class as a folder, on cores 0 and 1 in
# turns (zip, folder, zip, ...). Prints each run's wall time, the medians and their ratio
# zip / folder. Needs zip (Debian's package zip) to pack the class.
# Usage: bench/class_zip.sh [build-dir] [runs]   (default: build, 5)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build}"
runs="${2:-5}"
cli="$build/cli/bandomat-cli"
if [[ ! -x "$cli" ]]; then
    echo "missing $cli: build the target bandomat-cli first" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
class="$work/klasse"
bash "$root/bench/make_class.sh" "$class"
mv "$class/faelle.txt" "$work/faelle.txt"
(cd "$class" && zip -q -X "$work/klasse.zip" ./*.tur)

seconds() { # the wall time of a check, in seconds
    local start=$EPOCHREALTIME
    taskset -c 0,1 "$cli" check -j 2 "$work/faelle.txt" "$1" > /dev/null || true
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }'
}
median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

zips=()
folders=()
for _ in $(seq 1 "$runs"); do
    zips+=("$(seconds "$work/klasse.zip")")
    folders+=("$(seconds "$class")")
done
z=$(echo "${zips[*]}" | median)
f=$(echo "${folders[*]}" | median)
echo "zip:    ${zips[*]} s (median $z s)"
echo "folder: ${folders[*]} s (median $f s)"
echo "zip / folder: $(awk -v a="$z" -v b="$f" 'BEGIN { printf "%.3f", a / b }')"

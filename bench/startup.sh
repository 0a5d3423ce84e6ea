#!/usr/bin/env bash
# Start-up of the real program under Xvfb: from just before the process starts to the first
# fully painted window, and the resident memory at that moment. Runs the program N times
# (15 by default) on one virtual X server and prints each run and the medians.
#   bench/startup.sh [path/to/bandomat] [runs]
# The program measures itself only when BANDOMAT_BENCH_EXIT_AFTER_PAINT=1 is set: it then
# writes "startup_ms ... main_to_paint_ms ... rss_kb ... cpu_ms ..." to stderr and quits. The
# processor time is the figure to compare on a busy machine, where the wall clock also counts
# the time the program waits for a free core.
set -euo pipefail
program="${1:-build/ui/bandomat}"
runs="${2:-15}"
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is missing" >&2; exit 2; }

tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 200); do
    [ -s "$tmp/display" ] && break
    sleep 0.05
done
export DISPLAY=":$(tr -d '[:space:]' <"$tmp/display")"

"$program" >/dev/null 2>&1 </dev/null & # one warm-up run fills the disk cache
warm=$!
sleep 1
kill "$warm" 2>/dev/null || true
wait "$warm" 2>/dev/null || true

for i in $(seq "$runs"); do
    BANDOMAT_BENCH_EXIT_AFTER_PAINT=1 BANDOMAT_BENCH_T0_NS=$(date +%s%N) \
        "$program" 2>&1 >/dev/null </dev/null | grep '^startup_ms' | tee -a "$tmp/runs"
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "runs: $(wc -l <"$tmp/runs")"
echo "median start to painted window: $(awk '{print $2}' "$tmp/runs" | median) ms"
echo "median main() to painted window: $(awk '{print $4}' "$tmp/runs" | median) ms"
echo "median resident memory: $(awk '{print $6}' "$tmp/runs" | median) kB"
echo "median processor time to painted window: $(awk '{print $8}' "$tmp/runs" | median) ms"

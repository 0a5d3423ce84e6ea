#!/usr/bin/env bash
# Start-up of the real program under Xvfb beside its floor, a bare Qt window of the same size
# (bench/bare_window): from just before the process starts to the first fully painted window,
# and the resident memory and processor time at that moment. Each start gets a fresh Xvfb of
# its own, and the two programs take turns, round after round (10 rounds by default), so that
# the machine's drift touches both alike. Prints each run, the medians and their ratio.
#   bench/startup.sh [path/to/bandomat] [path/to/bare_window] [rounds]
# The programs measure themselves only when BANDOMAT_BENCH_EXIT_AFTER_PAINT=1 is set: they then
# write "startup_ms ... main_to_paint_ms ... rss_kb ... cpu_ms ... settled_ms ..." to stderr
# and quit. The processor time is the figure to compare on a busy machine, where the wall clock
# also counts the time a program waits for a free core. "settled" is from the start to the end
# of what the window does right after its first paint: bandomat makes the controls no one could
# see at start-up then (the bare window has nothing to do).
set -euo pipefail
program="${1:-build/ui/bandomat}"
bare="${2:-$(dirname "$program")/../bench/bare_window}"
rounds="${3:-10}"
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is missing" >&2; exit 2; }
for p in "$program" "$bare"; do
    [ -x "$p" ] || { echo "startup.sh: $p is missing: build it first" >&2; exit 2; }
done

tmp=$(mktemp -d)
xvfb_pid=
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
trap 'stop_xvfb; rm -rf "$tmp"' EXIT

# Starts a fresh Xvfb and points DISPLAY at it.
start_xvfb() {
    rm -f "$tmp/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$tmp/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(tr -d '[:space:]' <"$tmp/display")"
}

# One measured start of program $1, its line appended to $tmp/$2.
measure() {
    start_xvfb
    BANDOMAT_BENCH_EXIT_AFTER_PAINT=1 BANDOMAT_BENCH_T0_NS=$(date +%s%N) \
        "$1" 2>&1 >/dev/null </dev/null | grep '^startup_ms' | tee -a "$tmp/$2"
    stop_xvfb
}

# One warm-up start of each fills the disk cache.
start_xvfb
for p in "$program" "$bare"; do
    BANDOMAT_BENCH_EXIT_AFTER_PAINT=1 "$p" >/dev/null 2>&1 </dev/null || true
done
stop_xvfb

echo "== load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
for i in $(seq "$rounds"); do
    echo "round $i"
    printf '  bandomat     '
    measure "$program" window
    printf '  bare window  '
    measure "$bare" bare
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
report() { # field name
    local w b
    w=$(awk "{print \$$1}" "$tmp/window" | median)
    b=$(awk "{print \$$1}" "$tmp/bare" | median)
    echo "median $2: bandomat $w, bare window $b, ratio $(awk -v w="$w" -v b="$b" 'BEGIN { printf "%.2f", w / b }')"
}
echo "runs: $(wc -l <"$tmp/window") of bandomat, $(wc -l <"$tmp/bare") of the bare window"
report 2 "start to painted window (ms)"
report 4 "main() to painted window (ms)"
report 8 "processor time to painted window (ms)"
report 6 "resident memory (kB)"
report 10 "start to settled window (ms)"

#!/usr/bin/env bash
# The figures of the window's run, one after the other (they take about six minutes):
#   1. the floor: how precisely a bare 1 ms wait of the run ends on this machine;
#   2. steps a second at a delay of 1 ms over 20,000 steps (offscreen, and xcb under Xvfb);
#   3. the same run to 100,000 steps: the last 10,000 against the first, memory a step;
#   4. CPU use at a delay of 1000 ms over 30 s;
#   5. instructions of one read and react pair without the wait (callgrind);
#   6. the floor again: a virtual machine's timing drifts, so read every figure next to both.
# Usage: bench/run_figures.sh [build-dir]   (default: build)
set -euo pipefail

build=${1:-build}
bench="$build/bench"
for program in window_run_bench window_step_cost event_pump_bench; do
    if [[ ! -x "$bench/$program" ]]; then
        echo "missing $bench/$program: build the bench targets first" >&2
        exit 1
    fi
done

echo "== load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"

echo "== 1. a bare 1 ms wait of the run loop"
"$bench/event_pump_bench" 1 2000

echo "== 2. 20,000 steps at 1 ms, offscreen"
QT_QPA_PLATFORM=offscreen "$bench/window_run_bench" --steps 20000 --delay 1 2>/dev/null
if command -v xvfb-run >/dev/null; then
    echo "== 2. 20,000 steps at 1 ms, xcb under Xvfb"
    xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
        "$bench/window_run_bench" --steps 20000 --delay 1 2>/dev/null
fi

echo "== 3. 100,000 steps at 1 ms, offscreen"
QT_QPA_PLATFORM=offscreen "$bench/window_run_bench" --steps 100000 --delay 1 2>/dev/null

echo "== 4. 30 s at 1000 ms, offscreen (the program's own utime + stime)"
QT_QPA_PLATFORM=offscreen "$bench/window_run_bench" --seconds 30 --delay 1000 2>/dev/null &
pid=$!
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 25
after=$(ticks)
echo "from /proc/$pid/stat over 25 s: $((after - before)) ticks of $(getconf CLK_TCK) a second"
wait "$pid"

if command -v valgrind >/dev/null; then
    echo "== 5. one read and react pair under callgrind (300 pairs)"
    out=$(mktemp)
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$out" "$bench/window_step_cost" 300 2>&1 |
        grep -E 'Collected' | awk '{printf "%s Ir, %.0f Ir a pair\n", $4, $4 / 300}'
    rm -f "$out"
fi

echo "== 6. a bare 1 ms wait of the run loop, again"
"$bench/event_pump_bench" 1 2000

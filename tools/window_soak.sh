#!/usr/bin/env bash
# The long soak of the real window (offscreen): the window soak test of tests/soak with more
# steps than CTest gives it, and optionally a run under valgrind's leak check.
#
#   bash tools/window_soak.sh [BUILD_DIR] [--steps N] [--valgrind STEPS]
#
# BUILD_DIR defaults to build-tests. --steps (default 100000) runs the test with that many steps
# and prints its figures (protocol bytes and resident bytes a step); 100000 steps at the run's
# delay of 1 ms take about two minutes in a release build and five in the sanitizer build,
# where LeakSanitizer checks the run for leaks. --valgrind STEPS runs the test (STEPS steps)
# under valgrind --leak-check=full instead and fails when a block is definitely lost with a
# frame of Bandomat's own code (core/, files/, ui/) on its stack; what Qt and the system
# libraries keep for the life of the process is not counted.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-tests
steps=100000
valgrind_steps=0
while [ "$#" -gt 0 ]; do
    case "$1" in
    --steps) steps="$2"; shift 2 ;;
    --valgrind) valgrind_steps="$2"; shift 2 ;;
    -*) echo "window_soak.sh: unknown option $1" >&2; exit 2 ;;
    *) build="$1"; shift ;;
    esac
done
test_program="$build/tests/soak/window_soak_tests"
if [ ! -x "$test_program" ]; then
    echo "window_soak.sh: $test_program is missing: build $build first" >&2
    exit 2
fi
export QT_QPA_PLATFORM=offscreen

if [ "$valgrind_steps" -eq 0 ]; then
    if grep -q "BANDOMAT_SANITIZE:BOOL=ON" "$build/CMakeCache.txt" 2>/dev/null; then
        export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
        export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    fi
    start=$SECONDS
    BANDOMAT_WINDOW_SOAK_STEPS="$steps" "$test_program" 2>&1 | grep -v "propagateSizeHints"
    status=${PIPESTATUS[0]}
    echo "window_soak.sh: $steps steps in $((SECONDS - start)) s, exit code $status"
    exit "$status"
fi

command -v valgrind >/dev/null || { echo "window_soak.sh: valgrind is not installed" >&2; exit 2; }
log="$(mktemp "${TMPDIR:-/tmp}/window_soak_valgrind.XXXXXX")"
start=$SECONDS
status=0
BANDOMAT_WINDOW_SOAK_STEPS="$valgrind_steps" valgrind --leak-check=full \
    --show-leak-kinds=definite,possible --num-callers=40 --log-file="$log" "$test_program" \
    >/dev/null 2>&1 || status=$?
echo "window_soak.sh: $valgrind_steps steps under valgrind in $((SECONDS - start)) s," \
    "exit code $status, log $log"
grep -E "definitely lost:|indirectly lost:|possibly lost:|still reachable:|ERROR SUMMARY" "$log" |
    sed 's/^==[0-9]*== *//'
# The loss records ("N bytes in M blocks are definitely lost ...") with a frame in one of our
# source files (valgrind names a frame's file without its folder).
names="$(cd core && ls; cd ../files && ls; cd ../ui && ls; cd ../tests/soak && ls)"
pattern="\\(($(echo "$names" | grep -E '\.(cpp|h)$' | sed 's/\./\\./g' | paste -sd '|')):[0-9]+\\)"
ours="$(awk -v ours="$pattern" '
    /are definitely lost/ { record = $0; keep = 1; next }
    keep && /^==[0-9]+== *$/ { if (record ~ ours) print record "\n"; keep = 0; next }
    keep { record = record "\n" $0 }
' "$log")"
if [ -n "$ours" ]; then
    echo "window_soak.sh: definitely lost with Bandomat's code on the stack:"
    echo "$ours"
    exit 1
fi
echo "window_soak.sh: nothing definitely lost in Bandomat's code"
exit "$status"

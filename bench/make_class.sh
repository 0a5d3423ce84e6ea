#!/usr/bin/env bash
# Writes the class the benchmarks check into DIR: 30 machine files (10 correct, 10 wrong, 10
# that never halt: 5 going round in a cycle and 5 binary counters that never repeat and run to
# the step limit of 1,000,000 in every case) and their 10 cases, DIR/faelle.txt.
# Usage: bench/make_class.sh DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
class="$1"
mkdir -p "$class"
for i in $(seq -w 1 10); do
    cp "$root/examples/binaer_plus_eins.tur" "$class/richtig_$i.tur"
    cp "$root/examples/binaer_invertieren.tur" "$class/falsch_$i.tur"
done
for i in $(seq -w 1 5); do
    cp "$root/tests/cli/class/endlos.tur" "$class/endlos_$i.tur"
    cp "$root/tests/cli/machines/zaehler.tur" "$class/zaehler_$i.tur"
done
cat > "$class/faelle.txt" <<'CASES'
# Binär plus eins
1011 -> 1100
0 -> 1
1 -> 10
111 -> 1000
1001 -> 1010
10 -> 11
1111 -> 10000
101 -> 110
1100 -> 1101
11 -> 100
CASES

#!/usr/bin/env bash
# Takes a screenshot of Bandomat under Xvfb (tools/screenshot.sh) and checks a few pixels of
# the window as a user sees it right after start-up: the yellow panel of state 1, the head
# cell's colour on tape cell 50, and the grey of the large container.
#   tools/screenshot_check.sh [path/to/bandomat] [out.png]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:-build/ui/bandomat}"
out="${2:-bandomat.png}"
bash "$here/screenshot.sh" "$program" "$out" >/dev/null

height=$(identify -format '%h' "$out")
# The client area (994 x 526 pixels) lies below the menu bar, at the window's bottom.
top=$((height - 526))

rgb() { # x y -> "r,g,b"
    convert "$out" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
failed=0
expect() { # what x y r,g,b
    local got
    got=$(rgb "$2" "$(($3 + top))")
    if [ "$got" = "$4" ]; then
        echo "ok   $1: $got"
    else
        echo "FAIL $1 at ($2, $(($3 + top))): $got, expected $4"
        failed=1
    fi
}
# Positions in the client area: Picture1's inside starts at (17, 9).
expect "panel of state 1 (yellow)" 77 244 "255,255,0"
expect "head cell 50" 462 401 "185,185,155"
expect "head marker above the head cell" 474 389 "255,255,0"
expect "large container (grey)" 21 13 "192,192,192"
expect "normal tape cell" 500 405 "255,255,255"
exit "$failed"

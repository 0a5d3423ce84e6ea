#!/usr/bin/env bash
# Takes a screenshot of Bandomat under Xvfb (tools/screenshot.sh) and checks a few pixels of
# the window as a user sees it right after start-up: the yellow panel of state 1, the head
# cell's colour on tape cell 50, the grey of the large container and the red of the STOP sign.
# At a scale above 1 (tools/screenshot.sh; 2 or 1.5) each pixel is looked for at its position
# times the scale, to the nearest pixel.
#   tools/screenshot_check.sh [path/to/bandomat] [out.png] [scale]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:-build/ui/bandomat}"
out="${2:-bandomat.png}"
scale="${3:-1}"
bash "$here/screenshot.sh" "$program" "$out" "$scale" >/dev/null

height=$(identify -format '%h' "$out")
scaled() { # a length at scale 1 -> at the scale, to the nearest pixel (the scale may be 1.5)
    awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'
}
# The client area (994 x 526 pixels) lies below the menu bar, at the window's bottom.
top=$((height - $(scaled 526)))

rgb() { # x y -> "r,g,b"
    convert "$out" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
failed=0
expect() { # what x y r,g,b, with x and y in the client area at scale 1
    local got x y
    x=$(scaled "$2")
    y=$(($(scaled "$3") + top))
    got=$(rgb "$x" "$y")
    if [ "$got" = "$4" ]; then
        echo "ok   $1: $got"
    else
        echo "FAIL $1 at ($x, $y): $got, expected $4"
        failed=1
    fi
}
# Positions in the client area: Picture1's inside starts at (17, 9).
expect "panel of state 1 (yellow)" 77 244 "255,255,0"
expect "head cell 50" 462 401 "185,185,155"
expect "head marker above the head cell" 474 389 "255,255,0"
expect "large container (grey)" 21 13 "192,192,192"
expect "normal tape cell" 500 405 "255,255,255"
expect "STOP sign of the stop button (red)" 425 88 "204,16,24"
# The one-pixel line between the counts and the alphabet, which a fractional scale must not lose.
expect "line beside the count of symbols (black)" 207 55 "0,0,0"
exit "$failed"

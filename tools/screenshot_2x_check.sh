#!/usr/bin/env bash
# The window on a dense screen: screenshots at scale 1 and at scale 2 (QT_SCALE_FACTOR=2, see
# tools/screenshot.sh), each with the pixel checks of tools/screenshot_check.sh at its scale,
# and the window at scale 2 measures twice the window at scale 1 (give or take 2 pixels), so
# the layout is the same, only drawn with four times the pixels.
#   tools/screenshot_2x_check.sh [path/to/bandomat] [folder for bandomat_1x.png, bandomat_2x.png]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:-build/ui/bandomat}"
folder="${2:-.}"
one="$folder/bandomat_1x.png"
two="$folder/bandomat_2x.png"

failed=0
bash "$here/screenshot_check.sh" "$program" "$one" 1 || failed=1
bash "$here/screenshot_check.sh" "$program" "$two" 2 || failed=1

read -r w1 h1 < <(identify -format '%w %h\n' "$one")
read -r w2 h2 < <(identify -format '%w %h\n' "$two")
near() { # a b: a within 2 of b
    [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]
}
if near "$w2" $((2 * w1)) && near "$h2" $((2 * h1)); then
    echo "ok   window ${w2}x${h2} at scale 2, ${w1}x${h1} at scale 1"
else
    echo "FAIL window ${w2}x${h2} at scale 2, expected about $((2 * w1))x$((2 * h1))"
    failed=1
fi
exit "$failed"

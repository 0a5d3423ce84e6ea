#!/usr/bin/env bash
# Takes a screenshot of bandomat-pruefen under Xvfb (tools/screenshot.sh) checking the class of
# tests/cli/class, and checks that the grid's cells show the marks' colours as a user sees
# them: green for a passed case, red for a wrong result, yellow for a run without a result.
#   tools/pruefen_screenshot_check.sh [path/to/bandomat-pruefen] [out.png]
# Needs Xvfb, xdotool and ImageMagick.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
program="${1:-build/ui/pruefen/bandomat-pruefen}"
out="${2:-bandomat-pruefen.png}"
# The check of four files is done long before the screenshot, half a second after the window
# appears.
bash "$here/screenshot.sh" "$program" "$out" 1 --window 'Bandomat – Prüfen' -- \
    "$root/tests/cli/class/faelle.txt" "$root/tests/cli/class" >/dev/null

pixels() { # colour -> how many pixels of the screenshot have it
    convert "$out" -fill black +opaque "rgb($1)" -fill white -opaque "rgb($1)" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
failed=0
for colour in "passed (green):198,239,206" "wrong result (red):255,199,206" "no result (yellow):255,235,156"; do
    name=${colour%%:*}
    rgb=${colour##*:}
    count=$(pixels "$rgb")
    if [ "$count" -gt 1000 ]; then
        echo "ok   cells $name: $count pixels"
    else
        echo "FAIL cells $name: $count pixels of $rgb"
        failed=1
    fi
done
exit "$failed"

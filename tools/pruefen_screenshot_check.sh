#!/usr/bin/env bash
# Starts bandomat-pruefen under a virtual X server (Xvfb) on the class of tests/cli/class, waits
# until its check has filled the grid, takes a screenshot of the window and checks that the
# grid's cells show the marks' colours as a user sees them: green for a passed case, red for a
# wrong result, yellow for a run without a result.
#   tools/pruefen_screenshot_check.sh [path/to/bandomat-pruefen] [out.png]
# Needs Xvfb, xdotool and ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-build/ui/pruefen/bandomat-pruefen}"
out="${2:-bandomat-pruefen.png}"
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "pruefen_screenshot_check.sh: $tool is missing" >&2; exit 2; }
done

tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
for _ in $(seq 200); do
    [ -s "$tmp/display" ] && break
    sleep 0.05
done
[ -s "$tmp/display" ] || { echo "pruefen_screenshot_check.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$tmp/display")"
export XDG_RUNTIME_DIR="$tmp"

"$program" "$root/tests/cli/class/faelle.txt" "$root/tests/cli/class" >/dev/null 2>&1 &
app_pid=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Bandomat – Prüfen$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "pruefen_screenshot_check.sh: the program ended early" >&2; exit 1; }
    sleep 0.05
done
[ -n "$window" ] || { echo "pruefen_screenshot_check.sh: no window appeared" >&2; exit 1; }

pixels() { # colour -> how many pixels of the screenshot have it
    convert "$out" -fill black +opaque "rgb($1)" -fill white -opaque "rgb($1)" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
failed=0
# The check of four files takes a moment; the grid is complete once the red cells are there.
for _ in $(seq 40); do
    sleep 0.25
    import -window "$window" "$out"
    [ "$(pixels 255,199,206)" -gt 3000 ] && break
done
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

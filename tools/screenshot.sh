#!/usr/bin/env bash
# Starts Bandomat under a virtual X server (Xvfb), waits until its window is painted, takes a
# screenshot of the window and writes it as a PNG.
#   tools/screenshot.sh [path/to/bandomat] [out.png] [scale]
# Defaults: build/ui/bandomat, bandomat.png and scale 1. A whole-number scale above 1 shows the
# window as on a dense screen: Qt scales it by that factor (QT_SCALE_FACTOR) on a screen as
# many times larger, so the pointer rests on the same place of the window at every scale.
# Needs Xvfb, xdotool and ImageMagick.
set -euo pipefail
program="${1:-build/ui/bandomat}"
out="${2:-bandomat.png}"
scale="${3:-1}"
case "$scale" in
[1-4]) ;;
*) echo "screenshot.sh: the scale must be a whole number from 1 to 4" >&2; exit 2 ;;
esac
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 2; }
done

# Xvfb picks a free display number itself and writes it to fd 3.
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "$((1280 * scale))x$((1024 * scale))x24" -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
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
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
[ -s "$tmp/display" ] || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$tmp/display")"

QT_SCALE_FACTOR="$scale" "$program" >/dev/null 2>&1 &
app_pid=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Bandomat$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "screenshot.sh: the program ended early" >&2; exit 1; }
    sleep 0.05
done
[ -n "$window" ] || { echo "screenshot.sh: no window appeared" >&2; exit 1; }
sleep 0.5 # let the first paint reach the screen
import -window "$window" "$out"
echo "$out"

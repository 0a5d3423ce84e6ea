#!/usr/bin/env bash
# Starts Bandomat under a virtual X server (Xvfb), waits until its window is painted, takes a
# screenshot of the window and writes it as a PNG.
#   tools/screenshot.sh [path/to/bandomat] [out.png] [scale] [--window TITLE] [-- ARGUMENTS...]
# Defaults: build/ui/bandomat, bandomat.png and scale 1. --window names the window to wait for
# by its whole title (Bandomat); arguments after -- are given to the program instead of
# --scale (so another program of the project, bandomat-pruefen, is taken the same way). A scale above 1 (such as 2 or 1.5)
# shows the window as on a projector: the program's --scale enlarges it by that factor on a
# screen as many times larger, so the pointer rests on the same place of the window at every
# scale.
# Needs Xvfb, xdotool and ImageMagick.
set -euo pipefail
program="${1:-build/ui/bandomat}"
out="${2:-bandomat.png}"
scale="${3:-1}"
shift $(( $# < 3 ? $# : 3 ))
title="Bandomat"
if [ "${1:-}" = "--window" ]; then
    title="$2"
    shift 2
fi
arguments=(--scale "$scale")
if [ "${1:-}" = "--" ]; then
    shift
    arguments=("$@")
fi
# 1 to 4, whole or with a fraction (1.5): the program's own --scale takes the same.
if ! [[ "$scale" =~ ^[1-4](\.[0-9]+)?$ ]] || awk -v s="$scale" 'BEGIN { exit !(s > 4) }'; then
    echo "screenshot.sh: the scale must be a number from 1 to 4, such as 2 or 1.5" >&2; exit 2
fi
width=$(awk -v s="$scale" 'BEGIN { printf "%d", 1280 * s + 0.5 }')
height=$(awk -v s="$scale" 'BEGIN { printf "%d", 1024 * s + 0.5 }')
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 2; }
done

# Xvfb picks a free display number itself and writes it to fd 3.
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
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

XDG_RUNTIME_DIR="$tmp" "$program" "${arguments[@]}" >/dev/null 2>&1 &
app_pid=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "screenshot.sh: the program ended early" >&2; exit 1; }
    sleep 0.05
done
[ -n "$window" ] || { echo "screenshot.sh: no window appeared" >&2; exit 1; }
sleep 0.5 # let the first paint reach the screen
import -window "$window" "$out"
echo "$out"

#!/usr/bin/env bash
# The pupil's page beside the Qt window at start-up: both screenshots (tools/screenshot.sh under
# Xvfb, tools/page_screenshot.mjs in headless chromium) at the same scale, and how far apart
# they are: their sizes and the share of pixels that differ by more than 20 % in colour (fonts
# render a little differently in the two; the layout itself is the design's in both).
#   tools/page_screenshot_compare.sh [path/to/bandomat] [build-web/bandomat.html] [scale] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build-tests/ui/bandomat}"
page="${2:-build-web/bandomat.html}"
scale="${3:-1}"
out="${4:-$(mktemp -d)}"
mkdir -p "$out"
bash tools/screenshot.sh "$program" "$out/qt.png" "$scale" >/dev/null
node tools/page_screenshot.mjs "$page" "$out/page.png" "$scale" >/dev/null
qt_size=$(identify -format '%wx%h' "$out/qt.png")
page_size=$(identify -format '%wx%h' "$out/page.png")
echo "Qt window: $qt_size, page: $page_size (scale $scale)"
if [ "$qt_size" = "$page_size" ]; then
    differing=$(compare -metric AE -fuzz 20% "$out/qt.png" "$out/page.png" "$out/difference.png" 2>&1 || true)
    total=$(identify -format '%[fx:w*h]' "$out/qt.png")
    awk -v d="$differing" -v t="$total" 'BEGIN { printf "pixels differing: %d of %d (%.2f %%)\n", d, t, 100 * d / t }'
fi
echo "pictures in $out"

#!/usr/bin/env bash
# Builds the browser pages into build-web/ and prints the path of each HTML file it wrote, one a
# line: the checking page bandomat-pruefen.html and the window bandomat.html, each one file with
# everything inside. Needs emscripten, Node.js and fonttools (tools/deps.sh --web installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten imports Debian's acorn, which the installed node does not search.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
bash tools/web_libraries.sh >&2
cmake --preset web >&2
cmake --build --preset web -j "$(nproc)" >&2
# The pages' libraries from npm, as web/package-lock.json pins them.
[ -d web/node_modules/@viz-js/viz ] || (cd web && npm ci --no-audit --no-fund --loglevel=error >&2)
node tools/make_page.mjs --template web/page/pruefen.html --style web/page/pruefen.css \
    --script web/page/pruefen.js --output build-web/bandomat-pruefen.html \
    --worker build-web/cmake/web/bandomat_pruefen.js \
    --worker web/node_modules/@viz-js/viz/dist/viz-global.js --worker web/page/pruefen_worker.js

# The window's faces as the Qt window takes them (Liberation for Times New Roman, MS Sans Serif
# and Arial Narrow), cut down to the characters of Windows-1252, the machine files' code page.
fonts=build-web/fonts
mkdir -p "$fonts"
cp1252="U+0020-007E,U+00A0-00FF,U+0152-0153,U+0160-0161,U+0178,U+017D-017E,U+0192,U+02C6,U+02DC"
cp1252+=",U+2013-2014,U+2018-201A,U+201C-201E,U+2020-2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122"
font_options=()
for face in "Liberation Serif:400:LiberationSerif-Regular" "Liberation Serif:700:LiberationSerif-Bold" \
    "Liberation Sans:400:LiberationSans-Regular" "Liberation Sans:700:LiberationSans-Bold" \
    "Liberation Sans Narrow:400:LiberationSansNarrow-Regular"; do
    file="${face##*:}"
    source="/usr/share/fonts/truetype/liberation/$file.ttf"
    if [ ! -s "$fonts/$file.woff2" ] || [ "$source" -nt "$fonts/$file.woff2" ]; then
        pyftsubset "$source" --unicodes="$cp1252" --flavor=woff2 \
            --output-file="$fonts/$file.woff2" 2>/dev/null
    fi
    font_options+=(--font "${face%:*}:$fonts/$file.woff2")
done
node tools/make_page.mjs --template web/page/bandomat.html --style web/page/bandomat.css \
    --script build-web/cmake/web/bandomat_window.js --script web/page/bandomat_surface.js --script web/page/bandomat_elements.js \
    --script web/page/bandomat.js --output build-web/bandomat.html "${font_options[@]}" \
    --wasm build-web/cmake/web/bandomat_window.wasm \
    --picture stop_sign:data/pictures/stop_sign.png \
    --picture stop_sign@2x:data/pictures/stop_sign@2x.png \
    --picture head_figure:data/pictures/head_figure.png \
    --picture head_figure@2x:data/pictures/head_figure@2x.png \
    --picture icon:data/icons/bandomat_32.png
echo "$PWD/build-web/bandomat-pruefen.html"
echo "$PWD/build-web/bandomat.html"

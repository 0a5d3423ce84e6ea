#!/usr/bin/env bash
# Builds the browser pages into build-web/ and prints the path of each HTML file it wrote, one a
# line: the checking page bandomat-pruefen.html, one file with everything inside. Needs
# emscripten and Node.js (tools/deps.sh --web installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten imports Debian's acorn, which the installed node does not search.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
bash tools/web_libraries.sh >&2
cmake --preset web >&2
cmake --build --preset web -j "$(nproc)" >&2
# The pages' libraries from npm, as web/package-lock.json pins them.
[ -d web/node_modules/@viz-js/viz ] || (cd web && npm ci --no-audit --no-fund --loglevel=error >&2)
node tools/make_page.mjs web/page/pruefen.html web/page/pruefen.css web/page/pruefen.js \
    web/page/pruefen_worker.js build-web/bandomat-pruefen.html \
    build-web/cmake/web/bandomat_pruefen.js web/node_modules/@viz-js/viz/dist/viz-global.js
echo "$PWD/build-web/bandomat-pruefen.html"

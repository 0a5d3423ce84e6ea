#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Bandomat need.
# Only what is missing is installed; root or sudo is needed for that.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-translations-l10n fonts-liberation fonts-symbola
    libcli11-dev nlohmann-json3-dev libgraphviz-dev libexpat1-dev libxlsxwriter-dev libcsv-dev
    libzip-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-format
)
if [ "${1:-}" = "--tests" ] || [ "${1:-}" = "--web" ]; then
    # The browser pages: emscripten builds them, fonttools cuts their fonts, chromium runs their
    # tests.
    packages+=(emscripten chromium fonttools python3-brotli)
    # Node.js and npm where the machine has none of its own.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi
if [ "${1:-}" = "--tests" ]; then
    packages+=(python3-openpyxl xvfb xauth x11-apps imagemagick xdotool clang libclang-rt-14-dev valgrind desktop-file-utils appstream lintian libxml2-utils shared-mime-info man-db locales poppler-utils zip)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

# The tests of number reading under a decimal-comma locale need de_DE.UTF-8.
if [ "${1:-}" = "--tests" ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen
fi

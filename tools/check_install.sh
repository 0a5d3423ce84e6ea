#!/usr/bin/env bash
# Checks what `cmake --install` and the Debian package put on a machine: the program, its
# desktop entry and metainfo (validated when desktop-file-validate / appstreamcli are
# installed), the icon in every hicolor size and the example machines; starts the installed
# program on the offscreen platform for a moment; builds the .deb with cpack and shows its
# contents and its Depends.
#
#   bash tools/check_install.sh [BUILD_DIR] [--no-build] [--apt-install]
#
# BUILD_DIR defaults to build-install. Without --no-build the program is built first (and a
# folder without a CMake cache is configured). --apt-install also installs the .deb with apt-get on this machine and removes
# it again (root or sudo; only for a test machine).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

build=build-install
do_build=1
apt_install=0
for arg in "$@"; do
    case "$arg" in
        --no-build) do_build=0 ;;
        --apt-install) apt_install=1 ;;
        -*) echo "unknown option $arg" >&2; exit 2 ;;
        *) build=$arg ;;
    esac
done

if [ "$do_build" = 1 ]; then
    # A folder configured before keeps its settings.
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBANDOMAT_TESTS=OFF \
            -DBANDOMAT_BENCH=OFF >/dev/null
    fi
    cmake --build "$build" -j "$(nproc)" --target bandomat
fi
[ -f "$build/CPackConfig.cmake" ] || { echo "FAIL: $build is not configured with the window" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok:   $*"; }
has() { [ -f "$prefix/$1" ] && ok "$1" || fail "missing $1"; }

cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== cmake --install --prefix <tmp>"
app=de.bandomat.Bandomat
[ -x "$prefix/bin/bandomat" ] && ok "bin/bandomat" || fail "bin/bandomat missing or not executable"
has "share/applications/$app.desktop"
has "share/metainfo/$app.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
    has "share/icons/hicolor/${size}x${size}/apps/$app.png"
done
has "share/icons/hicolor/scalable/apps/$app.svg"
has "share/bandomat/examples/README.md"
for example in "$root"/examples/*.tur; do
    name=$(basename "$example")
    if cmp -s "$example" "$prefix/share/bandomat/examples/$name"; then
        ok "share/bandomat/examples/$name"
    else
        fail "share/bandomat/examples/$name missing or different"
    fi
done

if grep -qx 'Icon=de.bandomat.Bandomat' "$prefix/share/applications/$app.desktop" &&
    grep -qx 'Exec=bandomat' "$prefix/share/applications/$app.desktop"; then
    ok "desktop entry names the installed program and icon"
else
    fail "desktop entry: Exec or Icon does not match what is installed"
fi
if command -v desktop-file-validate >/dev/null; then
    if desktop-file-validate "$prefix/share/applications/$app.desktop"; then
        ok "desktop-file-validate"
    else
        fail "desktop-file-validate"
    fi
else
    echo "skip: desktop-file-validate not installed (desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
    if appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null; then
        ok "appstreamcli validate"
    else
        fail "appstreamcli validate"
        appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" || true
    fi
else
    echo "skip: appstreamcli not installed (appstream)"
fi

# The installed program starts and keeps running until it is ended (status 124 of timeout).
status=0
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$tmp timeout 3 "$prefix/bin/bandomat" \
    >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] && ok "installed program starts" || fail "installed program ended with $status"

echo "== cpack -G DEB"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >/dev/null
deb=$(ls "$tmp"/deb/bandomat_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -I "$deb"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
echo "$contents"
for path in ./usr/bin/bandomat "./usr/share/applications/$app.desktop" \
    "./usr/share/metainfo/$app.metainfo.xml" \
    "./usr/share/icons/hicolor/48x48/apps/$app.png" \
    ./usr/share/bandomat/examples/binaer_plus_eins.tur; do
    grep -qx -- "$path" <<<"$contents" && ok "package holds $path" || fail "package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation; do
    grep -q "$dep" <<<"$depends" && ok "Depends names $dep" || fail "Depends lacks $dep"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] && ok "Section education" || fail "Section"

if [ "$apt_install" = 1 ]; then
    echo "== apt-get install ./$(basename "$deb")"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    cp "$deb" "$tmp/"
    (cd "$tmp" && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "./$(basename "$deb")")
    [ -x /usr/bin/bandomat ] && ok "/usr/bin/bandomat installed" || fail "/usr/bin/bandomat"
    dpkg -L bandomat | grep -q "/usr/share/bandomat/examples/biber_3.tur" &&
        ok "dpkg -L lists the examples" || fail "dpkg -L"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y bandomat
    dpkg-query -W -f='${Status}' bandomat 2>/dev/null | grep -q "install ok installed" &&
        fail "bandomat still installed" || ok "removed again"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all install checks passed"

#!/usr/bin/env bash
# Checks what `cmake --install` and the Debian package put on a machine: the program (and the
# command-line program when the build has it) with its man page, the desktop entry with its
# projector action, the MIME type of .tur files, the metainfo (validated by
# desktop-file-validate, update-mime-database, xmllint and appstreamcli when installed), the
# icon in every hicolor size, the example machines, the licence and the changelogs; starts the
# installed program on the offscreen platform for a moment; builds the .deb with cpack, shows
# its contents and its Depends, checks the hardening of its programs and runs lintian on it,
# which must report no error and no warning.
#
#   bash tools/check_install.sh [BUILD_DIR] [--no-build] [--apt-install]
#
# BUILD_DIR defaults to build-install. Without --no-build the programs are built first (and a
# folder without a CMake cache is configured). --apt-install also installs the .deb with
# apt-get on this machine and removes it again (root or sudo; only for a test machine).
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
    targets=(bandomat)
    grep -qx bandomat-cli "$build/installed_programs.txt" 2>/dev/null && targets+=(bandomat-cli)
    grep -qx bandomat-pruefen "$build/installed_programs.txt" 2>/dev/null &&
        targets+=(bandomat-pruefen)
    cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
fi
[ -f "$build/CPackConfig.cmake" ] || { echo "FAIL: $build is not configured with the window" >&2; exit 1; }
# The programs the build installs (written by cmake/install.cmake): bandomat, bandomat-cli.
[ -f "$build/installed_programs.txt" ] ||
    { echo "FAIL: $build/installed_programs.txt missing; configure $build again" >&2; exit 1; }
mapfile -t programs <"$build/installed_programs.txt"
# A build without Debian's hardening flags (sanitizer, Debug) is checked for everything else.
hardened=1
grep -q '^BANDOMAT_HARDENING:BOOL=ON$' "$build/CMakeCache.txt" || hardened=0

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
mime_type=application/x-bandomat-machine
for program in "${programs[@]}"; do
    [ -x "$prefix/bin/$program" ] && ok "bin/$program" || fail "bin/$program missing or not executable"
    page=share/man/man1/$program.1.gz
    if gzip -t "$prefix/$page" 2>/dev/null; then
        ok "$page"
        # man reports what groff finds wrong in the page (as lintian does).
        if command -v man >/dev/null; then
            warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
                man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/$page" 2>&1 >/dev/null)
            [ -z "$warnings" ] && ok "man $program: no warnings" || fail "man $program: $warnings"
        fi
    else
        fail "missing or broken $page"
    fi
done
has "share/applications/$app.desktop"
has "share/metainfo/$app.metainfo.xml"
has "share/mime/packages/$app.xml"
for doc in README.md copyright changelog.gz changelog.Debian.gz; do
    has "share/doc/bandomat/$doc"
done
# Every picture the README shows (![...](path)) and every file of docs/ it links, beside the
# installed README where it links them.
mapfile -t pictures < <(grep -o '!\[[^]]*\]([^)]*)' README.md | sed 's/.*](\([^)]*\))$/\1/')
[ "${#pictures[@]}" -gt 0 ] || fail "the README shows no picture"
mapfile -t linked < <(grep -o '](docs/[^)]*)' README.md | sed 's/^](\(.*\))$/\1/' | sort -u)
for file in "${pictures[@]}" "${linked[@]}"; do
    if cmp -s "$root/$file" "$prefix/share/doc/bandomat/$file"; then
        ok "share/doc/bandomat/$file"
    else
        fail "share/doc/bandomat/$file (shown or linked by the README) missing or different"
    fi
done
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

desktop=$prefix/share/applications/$app.desktop
if grep -qx 'Icon=de.bandomat.Bandomat' "$desktop" && grep -qx 'Exec=bandomat %f' "$desktop"; then
    ok "desktop entry names the installed program and icon"
else
    fail "desktop entry: Exec or Icon does not match what is installed"
fi
grep -qx "MimeType=$mime_type;" "$desktop" && ok "desktop entry opens $mime_type" ||
    fail "desktop entry: MimeType is not $mime_type"
# The projector action: its own section with the German name, the whole window larger.
if grep -qx 'Actions=Beamer;' "$desktop" &&
    sed -n '/^\[Desktop Action Beamer\]$/,/^\[/p' "$desktop" | grep -qx 'Name=Groß (für den Beamer)' &&
    sed -n '/^\[Desktop Action Beamer\]$/,/^\[/p' "$desktop" | grep -qx 'Exec=bandomat --scale 1.5 %f'; then
    ok "desktop action Groß (für den Beamer)"
else
    fail "desktop entry: the action Beamer is missing or different"
fi
# The checking window: its entry (opening .tur files; folders only through its own dialogs,
# drops and arguments, so that it never becomes the desktop's opener of every folder) and its
# own icon.
if printf '%s\n' "${programs[@]}" | grep -qx bandomat-pruefen; then
    checker=$prefix/share/applications/de.bandomat.Pruefen.desktop
    if [ -f "$checker" ] && grep -qx 'Name=Bandomat – Prüfen' "$checker" &&
        grep -qx 'Exec=bandomat-pruefen %F' "$checker" &&
        grep -qx "MimeType=$mime_type;" "$checker"; then
        ok "desktop entry Bandomat – Prüfen"
    else
        fail "desktop entry de.bandomat.Pruefen.desktop missing or different"
    fi
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$checker" && ok "desktop-file-validate Prüfen" ||
            fail "desktop-file-validate Prüfen"
    fi
    for size in 16 48 256; do
        has "share/icons/hicolor/${size}x${size}/apps/de.bandomat.Pruefen.png"
    done
    has "share/icons/hicolor/scalable/apps/de.bandomat.Pruefen.svg"
fi
grep -q "<mediatype>$mime_type</mediatype>" "$prefix/share/metainfo/$app.metainfo.xml" &&
    ok "metainfo provides $mime_type" || fail "metainfo does not provide $mime_type"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$prefix/share/metainfo/$app.metainfo.xml" && ok "metainfo project_license" ||
    fail "metainfo project_license"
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

# The MIME type: well-formed XML, and what update-mime-database makes of it in a folder of
# its own (the glob and the parent type text/plain; a fault in the file is an error there).
if command -v xmllint >/dev/null; then
    xmllint --noout "$prefix/share/mime/packages/$app.xml" && ok "xmllint $app.xml" ||
        fail "xmllint $app.xml"
else
    echo "skip: xmllint not installed (libxml2-utils)"
fi
if command -v update-mime-database >/dev/null; then
    mkdir -p "$tmp/mime/packages"
    cp "$prefix/share/mime/packages/$app.xml" "$tmp/mime/packages/"
    # The folder in the search path, or update-mime-database notes that it is not.
    if XDG_DATA_HOME=$tmp XDG_DATA_DIRS=$tmp update-mime-database "$tmp/mime" 2>"$tmp/mime.log" &&
        [ ! -s "$tmp/mime.log" ]; then
        ok "update-mime-database"
    else
        fail "update-mime-database: $(cat "$tmp/mime.log")"
    fi
    grep -qx "[0-9]*:$mime_type:\*\.tur" "$tmp/mime/globs2" && ok "*.tur is $mime_type" ||
        fail "no glob *.tur for $mime_type"
    grep -qx "$mime_type text/plain" "$tmp/mime/subclasses" && ok "$mime_type is text/plain" ||
        fail "$mime_type is no sub-class of text/plain"
else
    echo "skip: update-mime-database not installed (shared-mime-info)"
fi

# The desktop's file-type cache names the entry as the opener of the type (a double-click on a
# .tur file starts it).
if command -v update-desktop-database >/dev/null; then
    mkdir -p "$tmp/applications"
    cp "$prefix"/share/applications/*.desktop "$tmp/applications/"
    update-desktop-database "$tmp/applications"
    grep -Eqx "$mime_type=([^;]+;)*$app.desktop;([^;]+;)*" "$tmp/applications/mimeinfo.cache" &&
        ok "update-desktop-database: $mime_type opens with $app.desktop" ||
        fail "update-desktop-database: no opener of $mime_type"
    # No entry of the package claims folders.
    if grep -q '^inode/directory=' "$tmp/applications/mimeinfo.cache"; then
        fail "update-desktop-database: $(grep '^inode/directory=' "$tmp/applications/mimeinfo.cache")"
    else
        ok "update-desktop-database: no entry opens folders"
    fi
else
    echo "skip: update-desktop-database not installed (desktop-file-utils)"
fi

# The installed program starts and keeps running until it is ended (status 124 of timeout).
status=0
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$tmp timeout 3 "$prefix/bin/bandomat" \
    >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] && ok "installed program starts" || fail "installed program ended with $status"
if printf '%s\n' "${programs[@]}" | grep -qx bandomat-pruefen; then
    status=0
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$tmp timeout 3 "$prefix/bin/bandomat-pruefen" \
        "$root/tests/cli/class/faelle.txt" "$root/tests/cli/class" >/dev/null 2>&1 || status=$?
    [ "$status" = 124 ] && ok "installed bandomat-pruefen starts" ||
        fail "installed bandomat-pruefen ended with $status"
fi

echo "== cpack -G DEB"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >/dev/null
deb=$(ls "$tmp"/deb/bandomat_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -I "$deb"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
echo "$contents"
package_paths=("./usr/share/applications/$app.desktop" "./usr/share/metainfo/$app.metainfo.xml"
    "./usr/share/mime/packages/$app.xml" "./usr/share/icons/hicolor/48x48/apps/$app.png"
    ./usr/share/bandomat/examples/binaer_plus_eins.tur ./usr/share/doc/bandomat/copyright
    ./usr/share/doc/bandomat/changelog.Debian.gz ./usr/share/doc/bandomat/changelog.gz)
for program in "${programs[@]}"; do
    package_paths+=("./usr/bin/$program" "./usr/share/man/man1/$program.1.gz")
done
for picture in "${pictures[@]}" "${linked[@]}"; do
    package_paths+=("./usr/share/doc/bandomat/$picture")
done
for path in "${package_paths[@]}"; do
    grep -qx -- "$path" <<<"$contents" && ok "package holds $path" || fail "package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
dependencies=(libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation qt6-translations-l10n)
# Graphviz's layout and rendering library (it brings its graph library), found by
# dpkg-shlibdeps in bandomat-cli.
[[ " ${programs[*]} " == *" bandomat-cli "* ]] && dependencies+=(libgvc6)
for dep in "${dependencies[@]}"; do
    grep -q "$dep" <<<"$depends" && ok "Depends names $dep" || fail "Depends lacks $dep"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] && ok "Section education" || fail "Section"
# The package's version is the one its changelog names first.
dpkg-deb -x "$deb" "$tmp/unpacked"
doc=$tmp/unpacked/usr/share/doc/bandomat
changelog_version=$(zcat "$doc/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] &&
    ok "changelog.Debian names version $changelog_version" ||
    fail "changelog.Debian names $changelog_version, the package is $(dpkg-deb -f "$deb" Version)"
grep -q '/usr/share/common-licenses/GPL-3' "$doc/copyright" && ok "copyright points to GPL-3" ||
    fail "copyright does not point to /usr/share/common-licenses/GPL-3"

# The hardening of each packaged program as readelf sees it: stripped, a position-independent
# executable, relocations read-only (relro) and bound at start (bindnow), the stack protector
# and fortified C library calls.
if [ "$hardened" = 1 ]; then
    for program in "${programs[@]}"; do
        elf=$tmp/unpacked/usr/bin/$program
        header=$(readelf -h "$elf")
        dynamic=$(readelf -d "$elf")
        segments=$(readelf -lW "$elf")
        symbols=$(readelf --dyn-syms -W "$elf")
        sections=$(readelf -SW "$elf")
        check_elf() { eval "$2" && ok "$program: $1" || fail "$program: not $1"; }
        check_elf "stripped" '! grep -q " \.symtab " <<<"$sections"'
        check_elf "PIE" 'grep -q "DYN (Position-Independent Executable file)" <<<"$header"'
        check_elf "relro" 'grep -q GNU_RELRO <<<"$segments"'
        check_elf "bindnow" 'grep -Eq "\(BIND_NOW\)|FLAGS.*\bNOW\b" <<<"$dynamic"'
        check_elf "stack protector" 'grep -q __stack_chk_fail <<<"$symbols"'
        check_elf "fortified" 'grep -Eq "__[a-z_]+_chk@" <<<"$symbols"'
    done
else
    echo "skip: hardening of the programs ($build is built without BANDOMAT_HARDENING)"
fi

# lintian: no error and no warning. Its hardening tags are of the level info, so they are shown
# and fail the check as well (and are left out for a build without the hardening flags).
if command -v lintian >/dev/null; then
    suppressed=()
    [ "$hardened" = 1 ] ||
        suppressed=(--suppress-tags hardening-no-relro,hardening-no-bindnow,hardening-no-pie,hardening-no-fortify-functions)
    echo "== lintian $(basename "$deb")"
    status=0
    lintian --fail-on error,warning --display-info "${suppressed[@]}" "$deb" >"$tmp/lintian.log" 2>&1 ||
        status=$?
    cat "$tmp/lintian.log"
    if [ "$status" = 0 ] && ! grep -q 'hardening-' "$tmp/lintian.log"; then
        ok "lintian: no error, no warning, no hardening tag"
    else
        fail "lintian (status $status)"
    fi
else
    echo "skip: lintian not installed"
fi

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

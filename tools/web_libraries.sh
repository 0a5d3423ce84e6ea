#!/usr/bin/env bash
# Builds the C libraries the checking library needs for the browser (zlib, libcsv,
# libxlsxwriter) from Debian's source packages with emscripten, into build-web/prefix:
# headers in include/, static libraries in lib/, pkg-config files in lib/pkgconfig/. The
# sources come through apt-get source with a list of its own (the machine's apt sources stay
# as they are); a library already built is not built again.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
work="$PWD/build-web/third_party"
prefix="$PWD/build-web/prefix"
mkdir -p "$work/lists/partial" "$prefix/include" "$prefix/lib/pkgconfig"

apt_own=(-o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
         -o "Dir::State::Lists=$work/lists" -o APT::Sandbox::User=root)
fetch() { # package: unpacks its Debian source into $work/<package>
    local package="$1"
    [ -d "$work/$package" ] && return
    if [ ! -f "$work/sources.list" ]; then
        . /etc/os-release
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
            "http://deb.debian.org/debian $VERSION_CODENAME main" >"$work/sources.list"
        apt-get "${apt_own[@]}" update -qq
    fi
    (cd "$work" && apt-get "${apt_own[@]}" source --download-only -qq "$package" >/dev/null)
    local unpacked
    unpacked="$work/unpack-$package"
    rm -rf "$unpacked" && mkdir -p "$unpacked"
    tar -xf "$(ls "$work/${package}"_*.orig.tar.* | head -1)" -C "$unpacked"
    mv "$unpacked"/* "$work/$package"
    rmdir "$unpacked"
}

library() { # name objects...: one static library of the objects
    local name="$1"
    shift
    rm -f "$prefix/lib/lib$name.a"
    emar rcs "$prefix/lib/lib$name.a" "$@"
}

pc() { # name: a pkg-config file for lib<name>.a
    cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for the browser
Version: $2
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib -l$3 $4
PC
}

cflags=(-O2 -fwasm-exceptions)

if [ ! -f "$prefix/lib/libz.a" ]; then
    fetch zlib
    z="$work/zlib"
    cp "$z/zconf.h.in" "$z/zconf.h"
    objects=()
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
        inftrees trees uncompr zutil; do
        emcc "${cflags[@]}" -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$z" -c "$z/$f.c" -o "$z/$f.o"
        objects+=("$z/$f.o")
    done
    library z "${objects[@]}"
    cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
    pc zlib 1.2.13 z ""
fi

if [ ! -f "$prefix/lib/libcsv.a" ]; then
    fetch libcsv
    c="$work/libcsv"
    emcc "${cflags[@]}" -c "$c/libcsv.c" -o "$c/libcsv.o"
    library csv "$c/libcsv.o"
    cp "$c/csv.h" "$prefix/include/"
fi

if [ ! -f "$prefix/lib/libxlsxwriter.a" ]; then
    fetch libxlsxwriter
    x="$work/libxlsxwriter"
    objects=()
    for f in "$x"/src/*.c "$x"/third_party/minizip/ioapi.c "$x"/third_party/minizip/zip.c \
        "$x"/third_party/tmpfileplus/tmpfileplus.c "$x"/third_party/md5/md5.c; do
        o="${f%.c}.o"
        emcc "${cflags[@]}" -w -I"$x/include" -I"$prefix/include" -c "$f" -o "$o"
        objects+=("$o")
    done
    library xlsxwriter "${objects[@]}"
    cp -r "$x"/include/* "$prefix/include/"
    pc xlsxwriter 1.1.4 xlsxwriter "-lz"
fi

if [ ! -f "$prefix/lib/libzip.a" ]; then
    fetch libzip
    # Only what reading a zip needs: deflate through zlib, no other compression, no encryption.
    # emscripten's CMake cannot run the size checks' programs, so the sizes are given (wasm32).
    emcmake cmake -S "$work/libzip" -B "$work/libzip-build" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
        -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
        -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
        -DBUILD_DOC=OFF -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE \
        -DSIZEOF_SIZE_T=4 -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="-fwasm-exceptions" >/dev/null
    cmake --build "$work/libzip-build" -j "$(nproc)" >/dev/null
    cmake --install "$work/libzip-build" >/dev/null
fi

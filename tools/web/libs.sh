#!/usr/bin/env bash
# Builds the C libraries the game links for the browser (SDL2, SDL2_ttf with FreeType and
# HarfBuzz, SDL2_mixer, SDL2_image, Box2D) with emscripten, from Debian 12's own source
# packages, into a cache folder outside the clone. Each library is built once per Debian
# version; a later run finds its stamp and skips it.
# usage: libs.sh CACHE_DIR        (called by tools/web/build.sh, which installs the tools)
set -euo pipefail
cache="$1"
src="$cache/src"
sysroot="$cache/sysroot"
jobs="$(nproc 2>/dev/null || echo 2)"
mkdir -p "$src" "$sysroot"

# Debian source package | extra compiler flags | CMake options of its wasm build. The page
# runs on one thread (no SharedArrayBuffer needed), so nothing is built with threads.
libraries=(
    "box2d||-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"
    "freetype||-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
    "harfbuzz|-DHB_NO_MT|-DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_UTILS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON"
    "libsdl2||-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF"
    "libsdl2-ttf||-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF"
    "libsdl2-mixer||-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"
    "libsdl2-image||-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_SVG=ON"
)

# `apt-get source` needs a deb-src line; add one beside the machine's own deb lines.
ensure_deb_src() {
    apt-get source --print-uris box2d >/dev/null 2>&1 && return
    local list=/etc/apt/sources.list.d/inkblade-web-src.sources
    echo "web: adding Debian source lines ($list)"
    local as_root=(); (( EUID != 0 )) && as_root=(sudo)
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        | "${as_root[@]}" tee "$list" >/dev/null
    "${as_root[@]}" apt-get update -qq
}

build_one() {  # build_one PACKAGE CFLAGS OPTIONS
    local package="$1" cflags="$2" options="$3"
    local version
    version="$(apt-cache showsrc "$package" | awk '/^Version:/ {print $2; exit}')"
    local stamp="$sysroot/.built-$package-$version"
    [[ -f "$stamp" ]] && return
    echo "web: building $package $version for wasm"
    local start=$SECONDS
    local work="$src/$package"
    rm -rf "$work"; mkdir -p "$work"
    (cd "$work" && apt-get source -qq --download-only "$package=$version" >/dev/null 2>&1 \
        && dpkg-source -q -x ./*.dsc tree >"$work/unpack.log" 2>&1) \
        || { tail -5 "$work/unpack.log" 2>/dev/null; echo "web: cannot fetch the source of $package" >&2; exit 1; }
    # Debian's patches are applied (dpkg-source -x), so the library is Debian's own.
    emcmake cmake -S "$work/tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" \
        -DCMAKE_FIND_ROOT_PATH="$sysroot" -DCMAKE_POLICY_DEFAULT_CMP0077=NEW \
        -DCMAKE_C_FLAGS="-O2 $cflags" -DCMAKE_CXX_FLAGS="-O2 -fexceptions $cflags" \
        $options >"$work/configure.log" 2>&1 \
        || { tail -30 "$work/configure.log"; echo "web: configuring $package failed" >&2; exit 1; }
    cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 \
        || { tail -30 "$work/build.log"; echo "web: building $package failed" >&2; exit 1; }
    cmake --install "$work/build" >/dev/null
    rm -rf "$work/build"
    touch "$stamp"
    echo "web: $package built in $((SECONDS - start)) s"
}

# The header-only libraries are the host's own Debian packages, copied beside the others so
# the wasm build finds all its packages in one place. Only what changed is copied: rewriting
# a header in place crashes a compiler that reads it in another build at the same time.
copy_header_only() {
    mkdir -p "$sysroot/include" "$sysroot/share/cmake"
    cp -r --update /usr/include/glm /usr/include/nlohmann "$sysroot/include/"
    cp -r --update /usr/share/cmake/glm /usr/share/cmake/nlohmann_json "$sysroot/share/cmake/"
}

ensure_deb_src
copy_header_only
for entry in "${libraries[@]}"; do
    IFS='|' read -r package cflags options <<<"$entry"
    build_one "$package" "$cflags" "$options"
done

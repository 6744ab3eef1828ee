#!/usr/bin/env bash
# Builds the game for the browser into out/web/: the page (index.html), its script, the wasm
# and the packed game data. Installs what is missing first, and builds the C libraries once
# into a cache folder outside the clone ($INKBLADE_WEB_CACHE, by default
# ~/.cache/inkblade-web); later runs rebuild only what changed in the game.
# usage: tools/web/build.sh        (INKBLADE_JOBS=N limits the parallel compiles)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cache="${INKBLADE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/inkblade-web}"
jobs="${INKBLADE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
start=$SECONDS

bash "$root/tools/setup.sh" "$root/tools/debian-packages.txt" "$root/tools/web/debian-packages.txt"
if ! command -v npm >/dev/null; then
    echo npm > "${TMPDIR:-/tmp}/inkblade-npm.txt"
    bash "$root/tools/setup.sh" "${TMPDIR:-/tmp}/inkblade-npm.txt"
fi

# Debian's emscripten finds its JavaScript helpers among Debian's node modules, and keeps
# the system libraries it compiles in a cache of its own, here beside ours.
export NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE= EM_CACHE="$cache/emscripten"
bash "$root/tools/web/libs.sh" "$cache"

build="$root/out/web-build"
mkdir -p "$root/out"
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DINKBLADE_TESTS=OFF -DINKBLADE_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/ \
    -DCMAKE_PREFIX_PATH="$cache/sysroot" -DCMAKE_FIND_ROOT_PATH="$cache/sysroot" >"$build.log" 2>&1 \
    || { tail -20 "$build.log"; echo "web: configuring the game failed" >&2; exit 1; }
cmake --build "$build" -j "$jobs"

# The browser tests' Playwright, as pinned in their lock file.
(cd "$root/tests/web" && npm ci --loglevel=error >/dev/null) || { echo "web: npm ci in tests/web failed" >&2; exit 1; }

mkdir -p "$root/out/web"
cp "$build"/index.html "$build"/index.js "$build"/index.wasm "$build"/index.data "$root/out/web/"
echo "web: out/web built in $((SECONDS - start)) s"

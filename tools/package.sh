#!/usr/bin/env bash
# Builds the Debian package of the game and checks it: lintian and appstreamcli must report
# no errors (their warnings are shown). Prints the package's path on the last line.
#   tools/package.sh [BUILD_DIR]
# BUILD_DIR defaults to out/package, a build without tests. A build folder tools/test.sh made
# is reused as it is: it is already configured for the /usr prefix, so nothing recompiles.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$(realpath -m "${1:-$root/out/package}")"

bash "$root/tools/setup.sh" >/dev/null
command -v help2man >/dev/null || { echo "package: help2man is missing" >&2; exit 1; }
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DINKBLADE_TESTS=OFF -DINKBLADE_BENCH=OFF
fi
# The compiled-in data folder follows the prefix, so the package's binary is built for /usr.
cmake -S "$root" -B "$dir" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")"
changelog="$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version)"
release="$(grep -o -m1 '<release version="[^"]*"' "$root/packaging/inkblade.metainfo.xml.in" | cut -d'"' -f2)"
if [[ "$changelog" != "$version" || "$release" != "$version" ]]; then
    echo "package: version $version, but packaging/changelog says $changelog and the" \
         "metainfo's newest release $release: add an entry to each" >&2
    exit 1
fi

rm -f "$dir"/inkblade_*.deb
(cd "$dir" && cpack -G DEB >"$dir/cpack.log" 2>&1) || { cat "$dir/cpack.log" >&2; exit 1; }
deb="$dir/inkblade_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "package: cpack made no $deb" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libsdl2 ||
    { echo "package: dpkg-shlibdeps found no dependencies (see $dir/cpack.log)" >&2; exit 1; }

lint_status=0
lint="$(lintian --fail-on error "$deb" 2>&1)" || lint_status=$?
# lintian also notes when it runs as root; its checks are the same.
grep -v 'running with root privileges' <<<"$lint" || true
(( lint_status == 0 )) || { echo "package: lintian found errors" >&2; exit 1; }

# No network here: --no-net checks the screenshot's address without fetching it.
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
report="$(appstreamcli validate-tree --no-net "$tree" 2>&1 || true)"
echo "$report"
if grep -Eq '^[[:space:]]*E:' <<<"$report" || ! grep -q 'metainfo.xml' <<<"$report"; then
    echo "package: appstreamcli found errors or no metainfo" >&2
    exit 1
fi
echo "$deb"

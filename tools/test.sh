#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: once in a normal build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer; checks the Debian package and
# the browser build (in headless Chromium) too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

bash "$root/tools/setup.sh"

run_suite() {  # run_suite TIMEOUT_S BUILD_DIR [cmake options...]
    local timeout="$1" dir="$2"; shift 2
    cmake -S "$root" -B "$dir" -G Ninja -DINKBLADE_BENCH=OFF "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout "$timeout"
}

echo "== build and test"
# The /usr prefix lets the package step below reuse this build as it is.
run_suite 300 "$root/out/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
echo "== package: build, lint, install into an empty root, run, remove"
package_start=$SECONDS
bash "$root/tools/package.sh" "$root/out/test"
bash "$root/tools/package-check.sh" "$root"/out/test/inkblade_*.deb
echo "== package checked in $((SECONDS - package_start)) s"
echo "== browser build and tests (headless Chromium)"
web_start=$SECONDS
bash "$root/tests/web/run.sh"
echo "== browser build and tests took $((SECONDS - web_start)) s"
echo "== build and test under ASan and UBSan"
# A Debug build under the sanitizers runs the bot's play-throughs 30-40 times slower (one
# first-level game took 135 s on a busy machine): a longer limit keeps a slow machine green.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite 900 "$root/out/sanitize" -DCMAKE_BUILD_TYPE=Debug -DINKBLADE_SANITIZE=ON
echo "== all tests passed"

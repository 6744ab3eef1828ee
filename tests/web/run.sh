#!/usr/bin/env bash
# Builds the game for the browser (tools/web/build.sh, which also installs the pinned
# Playwright here) and runs the browser tests in Debian's headless Chromium, one file after
# another so a long play test does not share the cores with the touch test.
# Pictures of the menu and the stage are kept in out/web-test/.
# usage: tests/web/run.sh [--no-build]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
[[ "${1:-}" == "--no-build" ]] || bash "$root/tools/web/build.sh"
node "$here/browser-check.mjs"
failed=0
for file in "$here"/*.test.mjs; do
    node --test "$file" || failed=1
done
exit "$failed"

#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/out/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINKBLADE_TESTS=OFF -DINKBLADE_BENCH=OFF
cmake --build "$root/out/release" -j "$(nproc 2>/dev/null || echo 2)"
exec "$root/out/release/inkblade" "$@"

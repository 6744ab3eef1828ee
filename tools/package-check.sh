#!/usr/bin/env bash
# Installs a built package into an empty root with dpkg, runs the installed game from there
# with the source tree hidden, and removes the package again. Proves that a player's install
# carries everything it needs and never reads the checkout it was built from.
#   tools/package-check.sh PACKAGE.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deb="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dest="$scratch/root"

# An empty dpkg database. The empty root has none of the libraries, so their check is left to
# the host, where the game runs against them.
mkdir -p "$dest/var/lib/dpkg/info" "$dest/var/lib/dpkg/updates"
touch "$dest/var/lib/dpkg/status"
dpkg --root="$dest" --force-depends --force-script-chrootless -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
    { cat "$scratch/dpkg.log" >&2; exit 1; }
game="$dest/usr/games/inkblade"
"$game" --version

# The run sees the checkout's assets (and any copy installed on this machine) as empty
# folders, in a mount namespace of its own: a binary that still looked there first would
# find no data and fail. A root user needs no user namespace for that.
hidden=("$root/assets")
[[ -d /usr/share/inkblade ]] && hidden+=(/usr/share/inkblade)
ns=(unshare --mount)
(( EUID == 0 )) || ns+=(--map-root-user)
log="$scratch/run.log"
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${ns[@]}" bash -c '
    game="$1"; home="$2"; shift 2
    for folder; do mount -t tmpfs -o ro none "$folder"; done
    exec "$game" --headless --frames 120 --scene Main --verbose \
        --data-dir "$home/data" --config-dir "$home/config"
' hidden-run "$game" "$scratch" "${hidden[@]}" >"$log" 2>&1 || status=$?
if (( status != 0 )) || grep -Eq '(warning|error):' "$log"; then
    cat "$log" >&2
    echo "package-check: the installed game failed its run (exit $status)" >&2
    exit 1
fi

dpkg --root="$dest" --force-script-chrootless -r inkblade >"$scratch/dpkg.log" 2>&1 ||
    { cat "$scratch/dpkg.log" >&2; exit 1; }
if [[ -e "$game" || -d "$dest/usr/share/inkblade" ]]; then
    echo "package-check: removing the package left its files behind" >&2
    exit 1
fi
echo "package-check: installed, ran 120 frames of the stage from the install, removed"

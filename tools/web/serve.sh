#!/usr/bin/env bash
# Serves the browser build (out/web/, made by tools/web/build.sh) to a browser.
# usage: tools/web/serve.sh [--port N] [--all]
#   --port N   the port (default 8080)
#   --all      listen on every network interface, so a phone on the same network can open
#              the game; anyone who can reach this machine can then read out/web/
# Stop it with Ctrl+C.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
port=8080
address=127.0.0.1
while [ $# -gt 0 ]; do
    case "$1" in
        --port)
            [ $# -ge 2 ] || { echo "serve: --port needs a number" >&2; exit 2; }
            port="$2"
            shift 2 ;;
        --all) address=0.0.0.0; shift ;;
        -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "serve: unknown option '$1' (try --help)" >&2; exit 2 ;;
    esac
done
case "$port" in
    ''|*[!0-9]*) echo "serve: the port must be a number, not '$port'" >&2; exit 2 ;;
esac
if [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "serve: the port must be between 1 and 65535" >&2
    exit 2
fi
site="$root/out/web"
if [ ! -f "$site/index.html" ]; then
    echo "serve: no build in out/web yet; run tools/web/build.sh first" >&2
    exit 1
fi

if [ "$address" = 0.0.0.0 ]; then
    echo "serve: WARNING: listening on every network interface; anyone who can reach this"
    echo "       machine on port $port can load the files in out/web/. Stop it when done."
    for ip in $(hostname -I 2>/dev/null); do
        case "$ip" in *:*) ;; *) echo "serve: on a phone in the same network: http://$ip:$port/" ;; esac
    done
fi
echo "serve: http://127.0.0.1:$port/  (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind "$address" --directory "$site"

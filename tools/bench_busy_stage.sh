#!/usr/bin/env bash
# The busy stage (a boss, N enemies, 100 arrows, 50 pick-ups, their particles) headless, ours
# beside the raw Box2D steps of the same bodies and beside the Godot 3 peer that plays the
# same workload (godot3-server), in one run, so the ratios come from one machine state.
#
# Usage: tools/bench_busy_stage.sh [--build DIR] [--peer DIR] [--frames F] [N...]
# (default N: 10 30 100 1000; the peer's N=1000 takes about a minute)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/out/test"
peer="$root/../shared/peers/godot-busy-stage"
frames=1800
counts=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --peer) peer="$2"; shift 2 ;;
        --frames) frames="$2"; shift 2 ;;
        *) counts+=("$1"); shift ;;
    esac
done
[[ ${#counts[@]} -gt 0 ]] || counts=(10 30 100 1000)
bench="$build/inkblade_bench"
[[ -x "$bench" ]] || { echo "bench_busy_stage.sh: no $bench (configure with -DINKBLADE_BENCH=ON)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
filter="BM_BusyStage(RawBox2D)?/($(IFS='|'; echo "${counts[*]}"))\$"
"$bench" --benchmark_filter="$filter" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/ours.json" 2>"$work/ours.err" || { cat "$work/ours.err" >&2; exit 1; }

: >"$work/peer.txt"
if command -v godot3-server >/dev/null && [[ -x "$peer/run.sh" ]]; then
    for n in "${counts[@]}"; do
        f=$frames
        [[ $n -ge 1000 ]] && f=$((frames / 3))  # the peer plays slower than real time there
        "$peer/run.sh" "$n" "$f" >>"$work/peer.txt"
    done
else
    echo "(no Godot peer: install godot3-server, or give --peer DIR)" >&2
fi

python3 - "$work/ours.json" "$work/peer.txt" <<'EOF'
import json, re, sys

ours = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name, n = re.match(r"BM_(\w+)/(\d+)", b["run_name"]).groups()
    ours.setdefault(int(n), {})[name] = b["real_time"] / 6.0  # µs per 1/60 s frame
peer = {}
for line in open(sys.argv[2]):
    fields = dict(kv.split("=") for kv in line.split()[1:])
    peer[int(fields["enemies"])] = 1e6 / float(fields["fps"])

print("| enemies | ours µs/frame | raw Box2D µs/frame | ours ÷ raw | ours × real time | Godot µs/frame | Godot × real time | Godot ÷ ours |")
print("|---|---|---|---|---|---|---|---|")
for n in sorted(ours):
    o, raw = ours[n].get("BusyStage"), ours[n].get("BusyStageRawBox2D")
    g = peer.get(n)
    cells = [str(n), "%.1f" % o, "%.1f" % raw, "%.1f" % (o / raw), "%.0f" % (1e6 / 60 / o)]
    cells += ["%.1f" % g, "%.1f" % (1e6 / 60 / g), "%.1f" % (g / o)] if g else ["-", "-", "-"]
    print("| " + " | ".join(cells) + " |")
ns = sorted(ours)
if len(ns) >= 2:
    a, b = ns[0], ns[-1]
    print()
    print("cost per added enemy, %d to %d: ours %.2f µs/frame" % (a, b, (ours[b]["BusyStage"] - ours[a]["BusyStage"]) / (b - a))
          + (", Godot %.2f µs/frame" % ((peer[b] - peer[a]) / (b - a)) if a in peer and b in peer else ""))
    for lo, hi in zip(ns, ns[1:]):
        print("  %d to %d: ours %.2f µs per enemy" % (lo, hi, (ours[hi]["BusyStage"] - ours[lo]["BusyStage"]) / (hi - lo)))
EOF

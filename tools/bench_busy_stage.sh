#!/usr/bin/env bash
# The busy stage (a boss, N enemies, 100 arrows, 50 pick-ups, their particles) headless, ours
# beside the raw Box2D steps of the same bodies and beside the Godot 3 peer that plays the
# same workload (godot3-server), in one run, so the ratios come from one machine state. Each
# side plays the same frames from the same start (bench/bench_busy_stage.cpp names them: 1800,
# 600 with 1000 enemies); each count runs in a process of its own, so its peak memory is its own.
#
# Usage: tools/bench_busy_stage.sh [--build DIR] [--peer DIR] [--repetitions R] [N...]
# (default N: 10 30 100 1000; the peer's N=1000 takes about 25 s a repetition)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/out/test"
peer="$root/../shared/peers/godot-busy-stage"
repetitions=3
counts=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --peer) peer="$2"; shift 2 ;;
        --repetitions) repetitions="$2"; shift 2 ;;
        *) counts+=("$1"); shift ;;
    esac
done
[[ ${#counts[@]} -gt 0 ]] || counts=(10 30 100 1000)
bench="$build/inkblade_bench"
[[ -x "$bench" ]] || { echo "bench_busy_stage.sh: no $bench (configure with -DINKBLADE_BENCH=ON)" >&2; exit 1; }
have_peer=0
if command -v godot3-server >/dev/null && [[ -x "$peer/run.sh" ]]; then
    have_peer=1
else
    echo "(no Godot peer: install godot3-server, or give --peer DIR)" >&2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
: >"$work/peer.txt"
for n in "${counts[@]}"; do
    "$bench" --benchmark_filter="BM_BusyStage(RawBox2D)?/$n/" --benchmark_repetitions="$repetitions" \
        --benchmark_format=json >"$work/ours-$n.json" 2>"$work/ours.err" || { cat "$work/ours.err" >&2; exit 1; }
    frames=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["benchmarks"][0]["run_name"].split("/")[2])' "$work/ours-$n.json")
    if [[ $have_peer -eq 1 ]]; then
        for _ in $(seq "$repetitions"); do "$peer/run.sh" "$n" "$frames" >>"$work/peer.txt"; done
    fi
done

python3 - "$work" <<'PY'
import glob, json, os, re, statistics, sys

work = sys.argv[1]
runs = {}  # (enemies, side) -> µs per frame of each repetition, peak MB, bodies
for path in glob.glob(os.path.join(work, "ours-*.json")):
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name, n, frames = re.match(r"BM_(\w+)/(\d+)/(\d+)", b["run_name"]).groups()
        entry = runs.setdefault((int(n), name), {"us": [], "mb": 0.0})
        entry["us"].append(b["real_time"] * 1000.0 / int(frames))  # one iteration in ms
        entry["mb"] = max(entry["mb"], b.get("peak_rss_mb", 0.0))
        entry["bodies"] = "%d/%d" % (b.get("awake", 0), b.get("bodies", 0))
for line in open(os.path.join(work, "peer.txt")):
    fields = dict(kv.split("=") for kv in line.split()[1:])
    entry = runs.setdefault((int(fields["enemies"]), "Godot"), {"us": [], "mb": 0.0})
    entry["us"].append(1e6 / float(fields["fps"]))
    entry["mb"] = max(entry["mb"], float(fields["peak_rss_mb"]))

def median(n, side):
    entry = runs.get((n, side))
    return statistics.median(entry["us"]) if entry else None

print("| enemies | ours µs/frame | raw Box2D µs/frame | ours ÷ raw | ours × real time | ours peak MB | awake/bodies | Godot µs/frame | Godot peak MB | Godot ÷ ours |")
print("|---|---|---|---|---|---|---|---|---|---|")
ns = sorted({n for n, side in runs if side == "BusyStage"})
for n in ns:
    o, raw, g = median(n, "BusyStage"), median(n, "BusyStageRawBox2D"), median(n, "Godot")
    ours = runs[(n, "BusyStage")]
    cells = [str(n), "%.0f" % o, "%.0f" % raw if raw else "-", "%.2f" % (o / raw) if raw else "-",
             "%.0f" % (1e6 / 60 / o), "%.0f" % ours["mb"], ours["bodies"]]
    cells += ["%.0f" % g, "%.0f" % runs[(n, "Godot")]["mb"], "%.2f" % (g / o)] if g else ["-", "-", "-"]
    print("| " + " | ".join(cells) + " |")
print()
for lo, hi in zip(ns, ns[1:]):
    line = "%d to %d enemies: ours %.2f µs per enemy per frame" % (lo, hi, (median(hi, "BusyStage") - median(lo, "BusyStage")) / (hi - lo))
    if median(lo, "Godot") and median(hi, "Godot"):
        line += ", Godot %.2f" % ((median(hi, "Godot") - median(lo, "Godot")) / (hi - lo))
    print(line)
print("load average at the end: " + open("/proc/loadavg").read().split()[0])
PY

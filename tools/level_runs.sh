#!/usr/bin/env bash
# The bot on chosen map levels, each started directly on a save prepared as a player's would
# stand there (tools/prepare_save.py, as balance.sh --from does), many seeds at once: one run
# of the bot per level and seed until it takes the door or the time is up, retrying after
# each death. Prints per level: seeds cleared, the median time to the door, deaths, how far
# the runs got, what dealt the damage to the fighter (by attacker or projectile) and what
# struck the last blow of each death.
#
# Usage: tools/level_runs.sh [--build DIR] [--levels "4 5 6"] [--seeds "1 2 3"]
#                            [--minutes M] [--jobs J] [--keep DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/out/test"
levels="4"
seeds="1 2 3 4 5 6 7 8 9 10"
minutes=6
jobs=4
keep=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --levels) levels="$2"; shift 2 ;;
        --seeds) seeds="$2"; shift 2 ;;
        --minutes) minutes="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        *) echo "level_runs.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
game="$build/inkblade"
[[ -x "$game" ]] || { echo "level_runs.sh: no game at $game (build it first)" >&2; exit 1; }

work="${keep:-$(mktemp -d)}"
mkdir -p "$work"
[[ -n "$keep" ]] || trap 'rm -rf "$work"' EXIT

# One level and seed: a fresh save (the game writes it on its first frames) prepared for the
# level, then the bot plays.
one() {
    local level="$1" seed="$2" dir="$work/l$1-s$2"
    mkdir -p "$dir"
    export XDG_CACHE_HOME="$dir/cache"
    local where=(--data-dir "$dir/data" --config-dir "$dir/config")
    "$game" --headless --scene Main --frames 2 "${where[@]}" >/dev/null 2>&1
    local save=("$dir"/data/*)
    if (( level > 0 )); then
        "$game" --dump-save "${save[0]}" | python3 "$root/tools/prepare_save.py" "${save[0]}" "$level" ||
            { echo "level_runs.sh: no save prepared for level $level" >&2; return 1; }
    fi
    "$game" --headless --autoplay --debug --scene Main --level "$level" --seed "$seed" "${where[@]}" \
        --frames $((minutes * 3600)) --trace "$dir/trace.jsonl" >"$dir/out" 2>&1 || true
}
export -f one
export game work minutes root

for level in $levels; do for seed in $seeds; do echo "$level $seed"; done; done |
    xargs -P "$jobs" -n 2 bash -c 'one "$0" "$1"'

python3 - "$work" "$levels" "$seeds" <<'EOF'
import collections, json, os, statistics, sys

work, levels, seeds = sys.argv[1], sys.argv[2].split(), sys.argv[3].split()
print("| level | cleared | median s to door | deaths | furthest (seeds) | damage taken by source | last blow of each death |")
print("|---|---|---|---|---|---|---|")
for level in levels:
    cleared, times, deaths = 0, [], 0
    damage, killers, furthest = collections.Counter(), collections.Counter(), collections.Counter()
    for seed in seeds:
        path = os.path.join(work, "l%s-s%s" % (level, seed), "trace.jsonl")
        if not os.path.exists(path):
            continue
        last, wave = None, 0
        with open(path) as lines:
            for text in lines:
                e = json.loads(text)
                kind = e["event"]
                if kind == "hit" and e["victim"] == "Player" and not e["evaded"]:
                    damage[e["by"]] += e["damage"]
                    last = e["by"]
                elif kind == "status_changed" and e["status"] == "GameOver":
                    deaths += 1
                    killers[last or "?"] += 1
                elif kind == "wave_started":
                    wave = max(wave, e["wave"])
                elif kind == "door_taken":
                    wave = 5
                    cleared += 1
                    times.append(e["frame"] / 60.0)
                    break
        furthest[wave] += 1
    total = sum(damage.values()) or 1
    taken = ", ".join("%s %d%%" % (k, 100 * v / total) for k, v in damage.most_common(5))
    last = ", ".join("%s %d" % kv for kv in killers.most_common(5))
    reached = ", ".join("%s %d" % (["none", "w1", "w2", "w3", "boss", "door"][w], n)
                        for w, n in sorted(furthest.items(), reverse=True))
    median = "%.0f" % statistics.median(times) if times else "-"
    print("| %s | %d of %d | %s | %d | %s | %s | %s |" % (level, cleared, len(seeds), median, deaths, reached, taken, last))
EOF

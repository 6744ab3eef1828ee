#!/usr/bin/env bash
# Balance run (not part of CI): the bot plays every map level in order on one fresh save, as
# a player would, carrying its gold and stat scrolls from level to level, with the fighter's
# level raised to the map level's number before each (the developer key L). Prints one row
# per level: cleared or not, time, boss-fight time, health left at the door, potions used,
# deaths, coins taken. A level the bot cannot clear is retried after each death until the frame
# budget of the run is spent.
#
# --from N starts at map level N on a save prepared as a player's would stand there (the
# levels before it cleared, the fighter trained to N + 1, the gold, potions and stat scrolls
# of a typical run up to there), so a late level can be measured without playing all the
# earlier ones; --levels N still counts from level 0. The in-order run from level 0 is the
# real measure.
#
# Usage: tools/balance.sh [--build DIR] [--seed N] [--from N] [--levels N] [--minutes-per-level M]
#                         [--trace FILE]   (keeps the run's trace)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/out/test"
seed=1
from=0
levels=""
minutes=6
keep=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --from) from="$2"; shift 2 ;;
        --levels) levels="$2"; shift 2 ;;
        --minutes-per-level) minutes="$2"; shift 2 ;;
        --trace) keep="$2"; shift 2 ;;
        *) echo "balance.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
game="$build/inkblade"
[[ -x "$game" ]] || { echo "balance.sh: no game at $game (build it first)" >&2; exit 1; }
if [[ -z "$levels" ]]; then
    levels=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))))' "$root/assets/Levels/order.json")
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
(( from < levels )) || { echo "balance.sh: --from $from is past the last level" >&2; exit 2; }
# The game writes a fresh save on its first frames; the run then plays on it.
"$game" --headless --scene Main --frames 2 --data-dir "$work/data" --config-dir "$work/config" >/dev/null 2>&1
save=("$work"/data/*)
save="${save[0]}"
reached() { "$game" --dump-save "$save" | sed -n 's/^levelMap=//p'; }
prepare() {
    "$game" --dump-save "$save" | python3 "$root/tools/prepare_save.py" "$save" "$@" || exit 1
}
(( from == 0 )) || prepare "$from"
[[ "$(reached)" == "$from" ]] || { echo "balance.sh: the prepared save does not read back" >&2; exit 1; }

start=$(date +%s.%N)
"$game" --headless --autoplay --debug --scene Main --level "$from" --seed "$seed" \
    --frames $(((levels - from) * minutes * 3600)) --data-dir "$work/data" --config-dir "$work/config" \
    --trace "$work/trace.jsonl" >"$work/out" 2>&1 || {
    echo "balance.sh: the run failed:" >&2; tail -5 "$work/out" >&2; exit 1; }
end=$(date +%s.%N)
[[ -z "$keep" ]] || cp "$work/trace.jsonl" "$keep"

python3 - "$work/trace.jsonl" "$levels" "$seed" "$start" "$end" "$from" <<'EOF'
import json, re, sys

trace, levels, seed = sys.argv[1], int(sys.argv[2]), sys.argv[3]
wall = float(sys.argv[5]) - float(sys.argv[4])
first = int(sys.argv[6])
rows = {}       # level -> its row
level = first   # the bot always plays the newest level: the one after the last door
stage_start = None
boss_start = None
played = 0

def row(n):
    return rows.setdefault(n, {"cleared": False, "frames": 0, "boss": 0, "health": None,
                               "potions": 0, "deaths": 0, "coins": 0})

def play(trace, last):
    """The run, up to the door of its last level (what the bot does after is not that level's)."""
    global level, stage_start, boss_start, played
    frame = 0
    with open(trace) as lines:
        for text in lines:
            e = json.loads(text)
            frame, kind = e["frame"], e["event"]
            if kind == "scene_loaded" and e["scene"] == "Main":
                if stage_start is not None:
                    row(level)["frames"] += frame - stage_start
                stage_start, boss_start = frame, None
            elif kind == "status_changed":
                if e["status"] == "BossBattle":
                    boss_start = frame
                elif e["status"] == "BeforeGameStart" and boss_start is not None:
                    row(level)["boss"] += frame - boss_start
                    boss_start = None
                elif e["status"] == "GameOver":
                    row(level)["deaths"] += 1
                    boss_start = None
            elif kind == "button_pressed" and e["name"] == "Potion":
                row(level)["potions"] += 1
            elif kind == "pickup_collected" and e["type"] == 0:
                gold = re.match(r"\+(\d+)", e["text"])
                row(level)["coins"] += int(gold.group(1)) if gold else 0
            elif kind == "door_taken" and stage_start is not None:
                r = row(level)
                r["cleared"] = True
                r["frames"] += frame - stage_start
                r["health"] = "%d/%d" % (e["health"], e["maxHealth"])
                stage_start = None
                level = e["level"] + 1
                if level >= last:
                    break
    if stage_start is not None:  # the game's frames ran out on this level
        row(level)["frames"] += frame - stage_start
        stage_start = None
    played += frame

play(trace, levels)

print("Balance run: seed %s, %d levels, %d frames played in %.1f s" % (seed, levels, played, wall))
print()
print("| level | cleared | time s | boss s | health left | potions | deaths | coins |")
print("|---|---|---|---|---|---|---|---|")
for n in range(first, levels):
    r = rows.get(n)
    if r is None:
        print("| %d | not reached | | | | | | |" % n)
        continue
    print("| %d | %s | %.0f | %.0f | %s | %d | %d | %d |" % (
        n, "yes" if r["cleared"] else "no", r["frames"] / 60.0, r["boss"] / 60.0,
        r["health"] or "-", r["potions"], r["deaths"], r["coins"]))
EOF

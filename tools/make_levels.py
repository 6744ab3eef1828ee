#!/usr/bin/env python3
"""Puts map levels 2-19 on one difficulty curve (levels 0 and 1 stay as tuned by hand).

    tools/make_levels.py            rewrites assets/Levels/level03.json ... level20.json

Each level keeps its name, its enemy kinds and its boss (their order, move speeds and
energy); the counts, the spawn interval, the strike delays and the four fighting stats are
worked out here. Map level n is played with the fighter at level n + 1 (the training keeps it
there) and the stat scrolls of the bosses beaten so far, one per level spread over the four
stats, which gives the fighter's damage D, defence A and health H.

- Counts rise by 1.3 a level, split over the waves and kinds as `waves` says; the spawn
  interval shortens a little, and a plain foe takes fewer blows (4.5 on level 2, about 2 on level
  19) so that the crowd about the fighter stays small as the waves grow.
- A foe's blow takes a share of H that falls as the waves grow longer, so what the waves
  cost the fighter climbs slowly rather than with every stat at once.
- A boss takes the blows the bot lands on its kind in about a minute, its blow a share of H
  by how often its kind lands one (BOSS_RATES).

Rerun after changing a kind's weight or a boss's rate; tools/balance.sh measures the result.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "Levels")

# How many blows a kind takes and how hard its blow lands, against a plain stickman; how much
# slower (above 1) it strikes; agility above the level's. The weights of the giant, the bomber
# and the shaman are low for what they do: a bomb's burst and a shaman's stones and spikes land
# more than once, and a giant stays about longer (measured: each of them doubled what a wave cost).
KINDS = {
    "EnemyStick": dict(tough=1.0, weight=1.0, pace=1.0, agility=0),
    "EnemySpear": dict(tough=1.1, weight=1.0, pace=1.0, agility=0),
    "EnemyGiant": dict(tough=1.5, weight=1.1, pace=1.25, agility=1),
    "EnemyArcher": dict(tough=0.7, weight=0.8, pace=1.25, agility=0),
    "EnemyKnife": dict(tough=0.9, weight=0.9, pace=1.0, agility=0),
    "EnemyBomber": dict(tough=0.8, weight=0.5, pace=1.5, agility=0),
    "EnemyNinja": dict(tough=0.9, weight=0.9, pace=0.85, agility=1),
    "EnemyShield": dict(tough=1.2, weight=0.9, pace=1.0, agility=3),
    "EnemyMage": dict(tough=0.7, weight=0.45, pace=1.6, agility=0),
}

# What the bot does against each boss, in blows a minute: those it lands and those it takes
# (measured with tools/balance.sh).
BOSS_RATES = {
    "BossKnight": (21, 14), "BossMinotaur": (26, 18), "BossArchie": (15.5, 16), "BossIceKing": (16, 24),
    "BossReaper": (12.4, 40), "BossBoomerang": (16.5, 16), "BossBrute": (35.5, 11), "BossShadow": (8.6, 17),
    "BossBombKing": (6.5, 34),
}
BOSS_MINUTES = 0.9      # how long a boss fight lasts on level 0, rising by 0.01 a level
BOSS_COST = 0.3         # share of the fighter's health a minute with the boss costs on level 0


# Each level's damage against the curve, measured: a level's kinds and arena play differently
# from what the rules above expect (Night Orchard's archers, ninjas and shamans hit hardest;
# the two levels of the brute, which the bot handles well, cost next to nothing). From tools/balance.sh --from n over 12 seeds,
# (what the level should cost / what it cost)^0.7 (again where still off), where it should leave the fighter 0.68 of
# its health on level 2 falling to 0.48 on level 19 and a death costs all of it.
LEVEL_TUNE = {2: 1.41, 3: 0.89, 4: 0.79, 5: 1.24, 6: 2.0, 7: 0.64, 8: 1.27, 9: 0.96, 10: 1.3, 11: 1.13,
              12: 1.08, 13: 1.02, 14: 1.6, 15: 2.0, 16: 1.19, 17: 1.34, 18: 1.04, 19: 1.23}


def waves_cost(n):
    """Share of the fighter's health the three waves cost: what makes the curve rise."""
    return 0.5 + 0.02 * n


def hits_a_second(n):
    """Blows the fighter takes a second of the waves (measured): later kinds land more."""
    return 0.33 + 0.025 * n


def blows_a_second(n):
    """Blows the fighter lands a second of the waves (measured): later kinds dodge and throw."""
    return 1.35 - 0.04 * n


def fighter(n):
    rows = json.load(open(os.path.join(ROOT, "assets", "Data", "gameData.json")))["gameData"]["LevelUps"]
    stats = next(r["Stats"] for r in rows if r["Level"] == n + 1)
    scrolls = [(n - i + 3) // 4 for i in range(4)]
    return dict(D=10 + stats[0] + scrolls[0], A=stats[1] + scrolls[1], H=100 + 10 * (stats[2] + scrolls[2]))


def vitality_for(blows, damage, agility):
    health = blows * max(damage - 0.5 - agility, 5)
    return max(0, round((health - 100) / 10))


def strength_for(share, health, defence):
    return max(0, round(share * health - 9.5 + defence))


def counts(n):
    return round(12 + 1.3 * n)


def spawn_interval(n):
    return round(3.0 - 0.012 * (n - 2), 2)


def spread(shares, total):
    """Splits `total` over the kinds by their shares, largest remainders first, every kind at least one."""
    kinds = len(shares)
    whole = sum(shares)
    raw = [max(s, 0.01) / whole * total for s in shares]
    out = [max(1, int(r)) for r in raw]
    order = sorted(range(kinds), key=lambda i: raw[i] - int(raw[i]), reverse=True)
    i = 0
    while sum(out) < total:
        out[order[i % kinds]] += 1
        i += 1
    while sum(out) > total:
        j = max(range(kinds), key=lambda k: out[k])
        out[j] -= 1
    return out


def waves(level, n):
    """The level's count split over three waves (the third the largest) and over its kinds:
    equal shares (a giant half of one), the first wave leaning to the first kinds, the last to
    the later ones."""
    kinds = [KINDS[k["prefabsEnemy"]] for k in level["typeEnemy"]]
    total = counts(n)
    sizes = [round(total * 0.28), round(total * 0.33)]
    sizes.append(total - sum(sizes))
    out = []
    middle = (len(kinds) - 1) / 2
    for w, size in enumerate(sizes):
        mix = [(0.5 if k is KINDS["EnemyGiant"] else 1.0) * (1 + 0.6 * (w - 1) * (i - middle) / max(middle, 1))
               for i, k in enumerate(kinds)]
        out.append(spread(mix, size))
    return out


def tune(level, n):
    me = fighter(n)
    interval = spawn_interval(n)
    # A plain foe falls in about the time to the next one (a little longer while the waves are
    # small), so the crowd about the fighter stays small however long the waves grow.
    largest_wave = 0.39 * counts(n)
    per_foe = min(4.5, (1 + 3 / largest_wave) * interval * blows_a_second(n) / 1.15)
    share = LEVEL_TUNE[n] * waves_cost(n) / (hits_a_second(n) * counts(n) * interval)
    base_agility = round(0.25 * n)
    delay = 2.4 - 0.03 * n
    for kind in level["typeEnemy"]:
        k = KINDS[kind["prefabsEnemy"]]
        agility = base_agility + k["agility"]
        kind["agility"] = agility
        kind["vitality"] = vitality_for(per_foe * k["tough"], me["D"], agility)
        kind["strength"] = strength_for(share * k["weight"], me["H"], me["A"])
        kind["speedAttack"] = round(delay * k["pace"], 2)
    boss = level["typeBoss"]
    lands, takes = BOSS_RATES[boss["prefabsEnemy"]]
    agility = base_agility + 1
    boss["agility"] = agility
    boss["vitality"] = vitality_for(lands * (BOSS_MINUTES + 0.01 * n), me["D"], agility)
    boss["strength"] = strength_for(LEVEL_TUNE[n] * (BOSS_COST + 0.01 * n) / takes, me["H"], me["A"])
    level["timeBorn"] = interval
    level["Wave1"], level["Wave2"], level["Wave3"] = waves(level, n)
    return level


def main():
    order = json.load(open(os.path.join(LEVELS, "order.json")))
    for n in range(2, len(order)):
        path = os.path.join(LEVELS, order[n])
        level = json.load(open(path))
        with open(path, "w") as out:
            json.dump(tune(level, n), out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes assets/Data/gameData.json, the game's tuning tables.

Run from anywhere: python3 tools/make_game_data.py. Edit the tables here, not the JSON.

How the stats turn into a fighter: damage = strength + 10, defence = agility,
maximum health = vitality * 10 + 100, maximum mana = energy * 5 + 50, and every hit does
at least 5. The curves below give a level-1 fighter 15 damage, 2 defence, 200 health and
100 mana (it kills a weak stickman in a few hits and survives a dozen of its hits), and a
level-99 fighter 210 damage, 80 defence, 3320 health and 785 mana. Defence rises
slowest, so late enemies still hurt; a gentle quadratic term makes late levels feel earned.
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Data" / "gameData.json"

MAX_LEVEL = 99

# stat: (value at level 1, gain per level, quadratic gain per level squared)
STAT_CURVES = [
    (5, 1.6, 0.004),   # strength
    (2, 0.7, 0.001),   # agility
    (10, 2.5, 0.007),  # vitality
    (10, 1.2, 0.002),  # energy
]


def level_stats(level):
    n = level - 1
    return [round(base + per * n + sq * n * n) for base, per, sq in STAT_CURVES]




# Training: the price of reaching level n + 1 from level n, one row "Level N" per level a
# fighter can be trained to. A cleared map level drops about a dozen coins (the boss's ten,
# and one enemy in five drops one), a little more on later levels with bigger waves; the price
# stays just under that, so the coins of the levels cleared once pay for a fighter level per
# map level. Rewards and the chest are left for the equipment.
def training_price(level):
    return 10 + level // 2

# (type, kind, targets by tier, gold rewards by tier), in the achievement screen's order.
# A reward above 6000 would pay nothing, and a target of 0 cannot be measured against.
ACHIEVEMENTS = [
    ("ITEM", 0, [200, 2000, 10000], [100, 500, 2000]),   # coins
    ("ITEM", 1, [10, 50, 200], [100, 400, 1500]),        # health potions
    ("ITEM", 2, [10, 50, 200], [100, 400, 1500]),        # mana potions
    ("ITEM", 3, [5, 30, 100], [150, 600, 2000]),         # stat scrolls
    ("KILL", 0, [50, 500, 3000], [100, 500, 2000]),      # green stickmen
    ("KILL", 1, [30, 300, 2000], [120, 600, 2500]),      # spearmen
    ("KILL", 2, [20, 200, 1000], [150, 700, 3000]),      # giants
    ("KILL", 10, [1, 10, 50], [200, 1000, 4000]),        # bosses, one per cleared level
    ("KILL", 11, [1, 10, 50], [200, 1000, 4000]),
    ("KILL", 12, [1, 10, 50], [200, 1000, 4000]),
    ("KILL", 13, [1, 10, 50], [200, 1000, 4000]),
    ("KILL", 99, [5, 50, 200], [50, 300, 1000]),         # the player's own deaths
]

# Body colours of the stickman, five to a row of the shop's colour grid.
COLORS = [
    "1A1A1A",  # black ink
    "B22234",  # crimson
    "1F3A93",  # navy
    "2E7D32",  # forest
    "6A1B9A",  # violet
    "00897B",  # teal
    "FFB300",  # amber
    "546E7A",  # slate
    "E91E63",  # rose
    "D4AF37",  # gold
    "B7410E",  # rust
    "4FC3F7",  # sky
    "5D4037",  # chocolate
    "827717",  # olive
    "8E4585",  # plum
]


def tables():
    achievements = []
    for type_, kind, targets, golds in ACHIEVEMENTS:
        for tier, (target, gold) in enumerate(zip(targets, golds)):
            achievements.append({"id": len(achievements), "level": tier, "type": type_,
                                 "kind": kind, "target": target, "gold": gold})
    return {
        "LevelUps": [{"Level": level, "Stats": level_stats(level)}
                     for level in range(1, MAX_LEVEL + 1)],
        "ShopItems": [{"Item": f"Level {level + 1}", "Cost": training_price(level)}
                      for level in range(1, MAX_LEVEL)],
        "AchiementDatas": achievements,
        "ColorDatas": [{"colorCode": code} for code in COLORS],
    }


def write(data):
    # One row per line keeps the file readable and its diffs small.
    lines = ['{', '  "gameData": {']
    names = list(data)
    for n, name in enumerate(names):
        lines.append(f'    "{name}": [')
        rows = [json.dumps(row, ensure_ascii=False) for row in data[name]]
        lines += [f"      {row}," for row in rows[:-1]] + [f"      {rows[-1]}"]
        lines.append("    ]" + ("," if n + 1 < len(names) else ""))
    lines += ["  }", "}"]
    OUT.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    write(tables())

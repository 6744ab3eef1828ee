#!/usr/bin/env python3
"""Sets a save up for a balance run that starts on map level N.

    inkblade --dump-save SAVE | tools/prepare_save.py SAVE N

A fresh save becomes one a player would hold on reaching map level N: the levels before N
cleared, the fighter trained to N + 1, one stat scroll per boss beaten (spread over the four
stats in turn, as the draws of a long run even out) and the gold that the coins of those
levels leave after the training (the model the training-price test holds: 10.2 + 0.2 per
enemy a clear). The record's integers, as the dump on the input
reads them, are found in the file and set in place, so the file keeps the game's own encoding.
"""
import json
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The record's leading integers, in file order.
FIELDS = ["gold", "view", "diamond", "hat", "weapon", "weaponspear", "glow", "hatAva", "hatAvaNew",
          "weaponAva", "weaponSpearAva", "glowAva", "level", "levelMap", "levelStr", "levelAgi",
          "levelVit", "levelEng", "highScore", "HPPotion", "countGold", "character", "characterAva"]


def gold_after_training(reached):
    levels = json.load(open(os.path.join(ROOT, "assets/Levels/order.json")))
    items = json.load(open(os.path.join(ROOT, "assets/Data/gameData.json")))["gameData"]["ShopItems"]
    price = {item["Item"]: item["Cost"] for item in items}
    gold = 0.0
    for cleared in range(reached):
        level = json.load(open(os.path.join(ROOT, "assets/Levels", levels[cleared])))
        enemies = sum(sum(level[w]) for w in ("Wave1", "Wave2", "Wave3"))
        gold += 10.2 + 0.2 * enemies - price.get("Level %d" % (cleared + 2), 0)
    return max(0, int(gold))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: inkblade --dump-save SAVE | prepare_save.py SAVE N")
    path, reached = sys.argv[1], int(sys.argv[2])
    dump = {}
    for line in sys.stdin:  # the achievement counters come after, some under the same names
        name, _, value = line.rstrip("\n").partition("=")
        dump.setdefault(name, value)
    try:
        values = {name: int(dump[name]) for name in FIELDS}
    except (KeyError, ValueError):
        sys.exit("prepare_save.py: the dump of %s does not list the record's integers" % path)
    data = bytearray(open(path, "rb").read())
    now = b"".join(struct.pack("<i", values[name]) for name in FIELDS)
    at = data.find(now)
    if at < 0 or data.find(now, at + 1) >= 0:
        sys.exit("prepare_save.py: the record's integers are not found once in %s" % path)
    values.update(level=reached + 1, gold=gold_after_training(reached), levelMap=reached)
    for i, stat in enumerate(["levelStr", "levelAgi", "levelVit", "levelEng"]):
        values[stat] = (reached - i + 3) // 4
    for i, name in enumerate(FIELDS):
        struct.pack_into("<i", data, at + 4 * i, values[name])
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()

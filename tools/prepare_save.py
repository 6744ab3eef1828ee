#!/usr/bin/env python3
"""Turns a fresh save into one a player would hold on reaching map level N, for balance runs.

    tools/prepare_save.py SAVE N

The levels before N cleared, the fighter trained to N + 1, one stat scroll per boss beaten
(spread over the four stats in turn, as the draws of a long run even out) and the gold that
the coins of those levels leave after the training (the model the training-price test holds:
10.2 + 0.2 per enemy a clear). Only a fresh save is accepted: its integers are found by their
known starting values and set in place, so the file keeps the game's own encoding.
"""
import json
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The record's leading integers in file order, with a fresh record's values.
FIELDS = ["gold", "view", "diamond", "hat", "weapon", "weaponspear", "glow", "hatAva", "hatAvaNew",
          "weaponAva", "weaponSpearAva", "glowAva", "level", "levelMap", "levelStr", "levelAgi",
          "levelVit", "levelEng", "highScore", "HPPotion"]
FRESH = [0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1]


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
        sys.exit("usage: prepare_save.py SAVE N")
    path, reached = sys.argv[1], int(sys.argv[2])
    data = bytearray(open(path, "rb").read())
    fresh = b"".join(struct.pack("<i", v) for v in FRESH)
    at = data.find(fresh)
    if at < 0 or data.find(fresh, at + 1) >= 0:
        sys.exit("prepare_save.py: %s is not a fresh save" % path)
    values = dict(zip(FIELDS, FRESH))
    values.update(gold=gold_after_training(reached), level=reached + 1, levelMap=reached)
    for i, stat in enumerate(["levelStr", "levelAgi", "levelVit", "levelEng"]):
        values[stat] = (reached - i + 3) // 4
    for i, name in enumerate(FIELDS):
        struct.pack_into("<i", data, at + 4 * i, values[name])
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()

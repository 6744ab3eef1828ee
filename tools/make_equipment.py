#!/usr/bin/env python3
"""Writes the shop's equipment: the pictures of every hat, sword, spear and glove, one
particle effect per glove, and assets/Data/equipment.json that lists them with their prices.

Run from anywhere: python3 tools/make_equipment.py. Edit the items here, not the files.

Drawing rules (the ink look): every shape is outlined in ink #141416 with round joins, fills
are flat accent colours, highlights are thin light strokes. Pictures keep the size of the slot
they are worn in, so any item fits the fighter's hand or head:
- hats 100 x 50, the brim's middle at (50, 40) (worn on the head, drawn 0.62 x 0.31 units);
- swords 160 x 40, the grip on the left, the blade pointing right, along y = 20;
- spears 240 x 40, the shaft from the left, the head on the right, along y = 20;
- glove icons 128 x 128, the glove in the middle over a halo of the glove's colour.

Prices rise with the item's worth. Items priced at 10 view coins or less also sell for view
coins (one free coin every two minutes, ten at most); the dearer ones are gold only (99).
Item 0 of each list is what a new player owns. The gold a player earns is mostly achievement
rewards and the chest (a cleared level drops about a dozen coins, all of which training
takes): the cheap items come within reach after the first rewards, the dearest after the
second tier of rewards.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets"
INK = "#141416"
NOT_FOR_VIEW = 99


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def shape(tag, fill, stroke=5, **attrs):
    extra = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return (f'  <{tag} {extra} fill="{fill}" stroke="{INK}" stroke-width="{stroke}" '
            f'stroke-linejoin="round" stroke-linecap="round"/>\n')


def path(d, fill, stroke=5):
    return shape("path", fill, stroke, d=d)


def line(d, color, width=3):
    return f'  <path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round"/>\n'


def circle(cx, cy, r, fill, stroke=5):
    return shape("circle", fill, stroke, cx=cx, cy=cy, r=r)


def rect(x, y, w, h, fill, rx=3, stroke=4):
    return shape("rect", fill, stroke, x=x, y=y, width=w, height=h, rx=rx)


# ---------------------------------------------------------------- hats (100 x 50)

def hat_headband():
    return (path("M 28 40 Q 50 30 72 40 L 72 30 Q 50 22 28 30 Z", "#d1495b")
            + path("M 72 34 Q 86 30 94 18 Q 90 34 80 40 Z", "#d1495b", 4)
            + path("M 74 38 Q 90 42 96 32 Q 92 46 78 44 Z", "#b23a4a", 4))


def hat_wizard():
    return (path("M 8 42 Q 50 30 92 42 Q 50 50 8 42 Z", "#3d348b")
            + path("M 30 38 L 62 4 Q 66 2 66 8 L 70 38 Z", "#3d348b")
            + path("M 48 24 L 51 18 L 54 24 L 60 25 L 55 29 L 57 35 L 51 31 L 46 35 L 47 29 L 42 25 Z", "#ffd23f", 2))


def hat_viking():
    return (path("M 26 40 Q 26 12 50 12 Q 74 12 74 40 Z", "#9aa5b1")
            + path("M 26 32 Q 10 28 8 6 Q 20 22 30 24 Z", "#efe3c8", 4)
            + path("M 74 32 Q 90 28 92 6 Q 80 22 70 24 Z", "#efe3c8", 4)
            + rect(22, 36, 56, 8, "#6d597a", 2)
            + line("M 50 14 L 50 36", "#dde3ea"))


def hat_crown():
    return (path("M 22 42 L 18 12 L 34 26 L 50 6 L 66 26 L 82 12 L 78 42 Z", "#ffc93c")
            + circle(50, 30, 5, "#d1495b", 3)
            + circle(34, 35, 3.5, "#4fc3f7", 3)
            + circle(66, 35, 3.5, "#4fc3f7", 3))


def hat_tophat():
    return (path("M 10 42 Q 50 34 90 42 Q 50 50 10 42 Z", "#2b2d42")
            + rect(30, 4, 40, 36, "#2b2d42", 4, 5)
            + rect(30, 28, 40, 7, "#c1121f", 1, 3))


def hat_kabuto():
    return (path("M 20 42 Q 20 14 50 14 Q 80 14 80 42 Z", "#7f1d1d")
            + path("M 50 16 Q 30 14 24 2 Q 40 10 50 8 Q 60 10 76 2 Q 70 14 50 16 Z", "#ffc93c", 4)
            + path("M 12 42 Q 16 34 26 36 L 74 36 Q 84 34 88 42 Q 50 48 12 42 Z", "#2b2d42", 4))


def hat_beanie():
    return (path("M 24 42 Q 22 14 50 14 Q 78 14 76 42 Z", "#2a9d8f")
            + rect(20, 34, 60, 10, "#1f776c", 5, 4)
            + circle(50, 10, 7, "#f4f1de", 4)
            + line("M 36 20 L 36 32 M 50 17 L 50 32 M 64 20 L 64 32", "#5fc4b6"))


def hat_tricorn():
    return (path("M 6 34 Q 30 44 50 40 Q 70 44 94 34 Q 84 16 50 14 Q 16 16 6 34 Z", "#3b2f2f")
            + line("M 12 33 Q 50 46 88 33", "#d4a017", 3)
            + path("M 44 24 L 50 18 L 56 24 L 50 30 Z", "#f4f1de", 3))


def hat_feather_cap():
    return (path("M 20 42 Q 20 22 50 20 Q 80 22 80 42 Z", "#588157")
            + path("M 56 24 Q 72 2 96 2 Q 84 18 62 28 Z", "#e76f51", 4)
            + line("M 60 26 Q 76 12 92 4", "#f4a261", 2)
            + rect(18, 36, 64, 7, "#3a5a40", 3, 4))


def hat_halo_hood():
    return (path("M 16 44 Q 14 10 50 10 Q 86 10 84 44 L 70 44 Q 70 24 50 24 Q 30 24 30 44 Z", "#e0e1dd")
            + shape("ellipse", "none", 4, cx=50, cy=6, rx=22, ry=4)
            + f'  <ellipse cx="50" cy="6" rx="20" ry="3" fill="none" stroke="#ffd23f" stroke-width="3"/>\n')


# ---------------------------------------------------------------- swords (160 x 40)

def grip(guard="#d1495b", wrap="#5b3a22"):
    return rect(34, 4, 10, 32, guard, 3) + rect(6, 15, 30, 10, wrap, 4)


def sword_katana():
    return (path("M 46 17 Q 110 14 156 8 Q 120 22 46 24 Z", "#e8eef4", 4)
            + line("M 52 20 Q 110 18 148 11", "#9fb3c8", 2)
            + shape("ellipse", "#ffc93c", 4, cx=42, cy=20, rx=5, ry=12)
            + rect(4, 16, 34, 8, "#2b2d42", 4) + line("M 10 16 L 16 24 M 20 16 L 26 24 M 30 16 L 36 24", "#e0e1dd", 2))


def sword_broad():
    return (path("M 44 8 L 136 8 L 156 20 L 136 32 L 44 32 Z", "#dfe6ed")
            + line("M 50 20 L 140 20", "#9fb3c8", 4) + grip("#6d597a", "#3b2f2f"))


def sword_scimitar():
    return (path("M 44 14 Q 100 16 128 6 Q 156 2 154 14 Q 140 30 44 26 Z", "#e8eef4")
            + line("M 52 20 Q 110 20 146 10", "#9fb3c8", 2) + grip("#ffc93c", "#7f1d1d"))


def sword_rapier():
    return (path("M 46 18 L 154 19 L 156 20 L 154 21 L 46 22 Z", "#eef2f6", 3)
            + shape("path", "none", 4, d="M 44 6 Q 30 20 44 34")
            + circle(44, 20, 8, "#ffc93c", 4) + rect(8, 16, 30, 8, "#5b3a22", 4))


def sword_flamberge():
    d = "M 44 14 " + " ".join(f"Q {54 + 20 * i} {8 if i % 2 == 0 else 16} {64 + 20 * i} 13" for i in range(4))
    d += " L 156 20 L 144 27 " + " ".join(f"Q {134 - 20 * i} {32 if i % 2 == 0 else 24} {124 - 20 * i} 27" for i in range(4)) + " L 44 26 Z"
    return path(d, "#f1e3d3") + line("M 50 20 L 146 20", "#d4a373", 2) + grip("#d1495b", "#2b2d42")


def sword_cleaver():
    return (path("M 44 8 L 150 4 Q 156 4 156 10 L 154 34 L 44 30 Z", "#cfd8dc")
            + circle(140, 12, 3, "#ffffff", 2) + line("M 48 27 L 152 30", "#90a4ae", 2) + grip("#37474f", "#8d6e63"))


def sword_saw():
    teeth = " ".join(f"L {150 - 12 * i} {32 if i % 2 == 0 else 27}" for i in range(9))
    return (path(f"M 44 10 L 146 10 L 156 18 L 156 27 {teeth} L 44 27 Z", "#dfe6ed")
            + line("M 52 16 L 140 16", "#9fb3c8", 2) + grip("#f4a261", "#264653"))


def sword_crystal():
    return (path("M 44 20 L 70 8 L 120 10 L 156 20 L 120 30 L 70 32 Z", "#8ecae6")
            + line("M 70 8 L 90 20 L 70 32 M 120 10 L 100 20 L 120 30 M 90 20 L 100 20", "#dff6ff", 2)
            + grip("#219ebc", "#023047"))


def sword_bone():
    return (path("M 48 16 L 140 14 Q 150 8 156 14 Q 152 20 156 26 Q 150 32 140 26 L 48 24 Z", "#f4f1de")
            + circle(46, 14, 6, "#f4f1de", 4) + circle(46, 26, 6, "#f4f1de", 4)
            + line("M 70 20 L 130 20", "#c9c3a8", 2) + rect(8, 15, 30, 10, "#6b705c", 4))


def sword_lightning():
    return (path("M 44 16 L 80 12 L 74 20 L 112 14 L 104 22 L 156 18 L 108 28 L 114 22 L 78 28 L 84 22 L 44 26 Z", "#ffe45c", 4)
            + grip("#6a4c93", "#1d3557"))


def sword_leaf():
    return (path("M 44 20 Q 96 2 156 20 Q 96 38 44 20 Z", "#95d5b2")
            + line("M 50 20 L 150 20 M 80 20 L 92 12 M 100 20 L 112 12 M 80 20 L 92 28 M 100 20 L 112 28", "#2d6a4f", 2)
            + grip("#8d6e63", "#40916c"))


def sword_shadow():
    return (path("M 44 10 L 100 6 L 108 12 L 124 6 L 156 20 L 124 34 L 108 28 L 100 34 L 44 30 Z", "#3c096c")
            + line("M 50 20 L 146 20", "#c77dff", 3) + grip("#10002b", "#5a189a"))


# ---------------------------------------------------------------- spears (240 x 40)

def shaft(end=194, color="#8a5a33"):
    return rect(4, 16, end - 4, 8, color, 4)


def spear_halberd():
    return (shaft(206) + path("M 206 20 L 214 10 L 236 20 L 214 30 Z", "#e8eef4")
            + path("M 176 16 Q 170 2 188 2 L 196 16 Z", "#cfd8dc", 4)
            + path("M 186 24 L 198 24 L 200 38 Q 180 38 186 24 Z", "#cfd8dc", 4))


def spear_trident():
    return (shaft(190) + path("M 188 8 L 200 8 L 200 32 L 188 32 Z", "#ffc93c", 4)
            + path("M 200 18 L 236 20 L 200 22 Z", "#e8eef4", 4)
            + path("M 200 10 L 228 6 L 222 12 L 200 14 Z", "#e8eef4", 4)
            + path("M 200 30 L 228 34 L 222 28 L 200 26 Z", "#e8eef4", 4))


def spear_glaive():
    return (shaft(186) + path("M 184 14 Q 214 12 236 2 Q 232 24 184 26 Z", "#e8eef4")
            + line("M 190 20 Q 214 18 230 8", "#9fb3c8", 2))


def spear_winged():
    return (shaft(190) + path("M 190 20 L 204 8 L 236 20 L 204 32 Z", "#dfe6ed")
            + path("M 188 20 L 184 4 L 198 14 Z", "#dfe6ed", 4) + path("M 188 20 L 184 36 L 198 26 Z", "#dfe6ed", 4))


def spear_serpent():
    return (shaft(186, "#3a5a40") + path("M 184 16 Q 196 8 204 16 Q 212 24 220 14 L 238 20 L 220 26 Q 212 32 204 24 Q 196 18 184 24 Z", "#b7e4c7", 4))


def spear_tassel():
    return (shaft(198, "#6d4c41") + path("M 196 20 L 206 12 L 238 20 L 206 28 Z", "#eef2f6")
            + path("M 192 22 Q 186 34 176 38 Q 186 28 184 22 Z", "#e63946", 3)
            + path("M 194 22 Q 194 36 186 40 Q 190 30 188 22 Z", "#e63946", 3))


def spear_crescent():
    return (shaft(196, "#283618") + path("M 196 20 L 206 14 L 236 20 L 206 26 Z", "#e8eef4", 4)
            + path("M 186 4 Q 210 20 186 36 Q 198 20 186 4 Z", "#ffd166", 4))


# ---------------------------------------------------------------- gloves (128 x 128)

def halo(color):
    return ('  <defs><radialGradient id="g" cx="50%" cy="50%" r="50%">\n'
            f'    <stop offset="0%" stop-color="{color}" stop-opacity="0.9"/>\n'
            f'    <stop offset="60%" stop-color="{color}" stop-opacity="0.4"/>\n'
            f'    <stop offset="100%" stop-color="{color}" stop-opacity="0"/></radialGradient></defs>\n'
            '  <circle cx="64" cy="64" r="60" fill="url(#g)"/>\n')


def fist(fill):
    # A fist seen from the front: knuckles on top, thumb on the left, the cuff below.
    return (rect(38, 40, 50, 42, fill, 14, 5) + rect(30, 56, 16, 24, fill, 8, 5)
            + line("M 50 40 L 50 56 M 62 40 L 62 56 M 74 40 L 74 56", INK, 3))


def glove_wraps():
    return fist("#f4f1de") + rect(40, 84, 46, 18, "#f4f1de", 4) + line("M 42 90 L 84 96 M 42 98 L 84 88", "#b5ad95", 3)


def glove_ember():
    return (halo("#ff7a1a") + fist("#7f1d1d") + rect(38, 84, 50, 18, "#3b2f2f", 4)
            + path("M 56 78 Q 52 66 60 60 Q 60 68 66 66 Q 72 72 64 80 Z", "#ffb703", 3))


def glove_frost():
    return (halo("#4fc3ff") + fist("#caf0f8") + rect(38, 84, 50, 18, "#0077b6", 4)
            + line("M 63 60 L 63 78 M 55 64 L 71 74 M 55 74 L 71 64", "#0077b6", 3))


def glove_spiked():
    spikes = "".join(path(f"M {x - 5} 42 L {x} 26 L {x + 5} 42 Z", "#dfe6ed", 4) for x in (48, 62, 76))
    return halo("#ffd23f") + spikes + fist("#6c757d") + rect(36, 84, 54, 18, "#495057", 4)


def glove_venom():
    return (halo("#66e04a") + fist("#2d6a4f") + rect(38, 84, 50, 18, "#1b4332", 4)
            + circle(56, 70, 5, "#95d5b2", 3) + circle(70, 66, 3.5, "#95d5b2", 3))


def glove_claw():
    claws = "".join(path(f"M {x} 42 Q {x + 4} 24 {x + 12} 16 Q {x + 6} 30 {x + 8} 42 Z", "#e0e1dd", 3) for x in (44, 58, 72))
    return halo("#b46cff") + fist("#3c096c") + claws + rect(38, 84, 50, 18, "#240046", 4)


def glove_radiant():
    return (halo("#ffd23f") + fist("#fff3b0") + rect(34, 84, 58, 18, "#e09f3e", 6)
            + path("M 63 58 L 66 65 L 73 66 L 68 71 L 69 78 L 63 74 L 57 78 L 58 71 L 53 66 L 60 65 Z", "#e09f3e", 2))


def glove_blossom():
    petals = "".join(shape("ellipse", "#ffafcc", 3, cx=64 + dx, cy=68 + dy, rx=5, ry=5)
                     for dx, dy in ((0, -7), (7, 0), (0, 7), (-7, 0)))
    return halo("#ff8fab") + fist("#d8f3dc") + petals + circle(64, 68, 3, "#ffd23f", 2) + rect(38, 84, 50, 18, "#95d5b2", 4)


# ---------------------------------------------------------------- glove effects
# Glove 0's effect has a size of its own. The others emit from a unit shape that the worn
# weapon's sizeEffect stretches to its blade (or spear head).

def effect(colors, texture, **settings):
    base = {"duration": 1, "looping": True, "prewarm": True, "space": "world",
            "color": colors, "endColor": "#ffffff00", "texture": f"Art/Particles/{texture}.svg"}
    base.update(settings)
    return base


GLOVE_EFFECTS = {
    # wisps of ink dust that hang about the blade
    "ink": effect(["#14141660", "#3a3a4060"], "puff", rate=10, lifetime=[0.5, 0.8], speed=[0.02, 0.1],
                  size=[0.15, 0.25], endSize=0.4, gravity=-0.01, maxParticles=12,
                  shape={"type": "box", "size": [0.6, 0.05], "angle": 90, "spread": 60}),
    # embers rising off a burning edge
    "ember": effect(["#ffb703e0", "#ff5400e0"], "spark", rate=40, lifetime=[0.3, 0.6], speed=[0.6, 1.4],
                    size=[0.08, 0.16], endSize=0.02, gravity=-0.4, maxParticles=40, blend="add", stretch=0.04,
                    shape={"type": "box", "size": [1, 1], "angle": 90, "spread": 40}),
    # frost flakes drifting down and turning
    "frost": effect(["#e0fbfcf0", "#90e0eff0"], "flake", rate=18, lifetime=[0.6, 1.0], speed=[0.1, 0.3],
                    size=[0.1, 0.2], rotation=[0, 360], endSize=0.06, gravity=0.15, maxParticles=24,
                    shape={"type": "box", "size": [1, 1], "angle": -90, "spread": 90}),
    # short bright crackles jumping off in every direction
    "spark": effect(["#ffffff", "#fff3a0"], "spark", rate=30, lifetime=[0.06, 0.14], speed=[3, 6],
                    size=[0.08, 0.14], endSize=0.04, drag=6, maxParticles=20, blend="add", stretch=0.03,
                    shape={"type": "circle", "radius": 0.5, "spread": 360}),
    # venom bubbles that swell as they rise
    "venom": effect(["#95d5b2c0", "#52b788c0"], "dot", rate=14, lifetime=[0.5, 0.9], speed=[0.2, 0.5],
                    size=[0.05, 0.1], endSize=0.22, gravity=-0.12, maxParticles=16,
                    shape={"type": "box", "size": [1, 1], "angle": 90, "spread": 30}),
    # violet smoke curling round the weapon
    "shadow": effect(["#3c096cb0", "#7b2cbfb0"], "puff", rate=24, lifetime=[0.4, 0.7], speed=[0.05, 0.3],
                     size=[0.25, 0.4], rotation=[0, 360], endSize=0.8, gravity=-0.05, drag=1.5, maxParticles=28,
                     shape={"type": "circle", "radius": 0.5, "spread": 360}),
    # slow golden stars turning outward
    "radiant": effect(["#fff3b0", "#ffd23f"], "star", rate=8, lifetime=[0.6, 1.0], speed=[0.3, 0.6],
                      size=[0.14, 0.24], rotation=[0, 90], endSize=0.05, maxParticles=10, blend="add",
                      shape={"type": "circle", "radius": 0.5, "radial": True}),
    # petals tumbling away behind the swing
    "blossom": effect(["#ffafcce0", "#ffc8dde0"], "dot", rate=12, lifetime=[0.7, 1.1], speed=[0.2, 0.5],
                      size=[0.08, 0.13], rotation=[0, 360], endSize=0.1, gravity=0.08, drag=0.5, maxParticles=14,
                      shape={"type": "box", "size": [1, 1], "angle": 160, "spread": 50}),
}

# ---------------------------------------------------------------- the lists

# (file name, shop name, drawing or None for a hand-drawn file that exists, gold, view coins)
HATS = [
    ("hat_straw", "Straw Hat", None, 0, NOT_FOR_VIEW),
    ("hat_headband", "Red Headband", hat_headband, 150, 3),
    ("hat_beanie", "Wool Beanie", hat_beanie, 250, 5),
    ("hat_feather_cap", "Feather Cap", hat_feather_cap, 400, 8),
    ("hat_tricorn", "Tricorn", hat_tricorn, 600, NOT_FOR_VIEW),
    ("hat_viking", "Viking Helm", hat_viking, 900, NOT_FOR_VIEW),
    ("hat_tophat", "Top Hat", hat_tophat, 1200, NOT_FOR_VIEW),
    ("hat_wizard", "Star Wizard", hat_wizard, 1600, NOT_FOR_VIEW),
    ("hat_kabuto", "Kabuto", hat_kabuto, 2200, NOT_FOR_VIEW),
    ("hat_crown", "King's Crown", hat_crown, 3000, NOT_FOR_VIEW),
    ("hat_halo_hood", "Halo Hood", hat_halo_hood, 4000, NOT_FOR_VIEW),
]

# Swords also say where a glove effect sits on the blade (x, y from the grip, rotation) and
# how wide it spreads along it: a longer blade carries a longer aura.
SWORDS = [
    ("sword_basic", "Iron Sword", None, 0, NOT_FOR_VIEW, (0.75, 0.0, 0.0), (1.0, 0.15)),
    ("sword_rapier", "Rapier", sword_rapier, 200, 4, (0.8, 0.0, 0.0), (1.1, 0.06)),
    ("sword_katana", "Katana", sword_katana, 350, 7, (0.8, 0.04, 4.0), (1.1, 0.1)),
    ("sword_scimitar", "Scimitar", sword_scimitar, 500, 10, (0.8, 0.03, 6.0), (0.9, 0.16)),
    ("sword_leaf", "Leaf Blade", sword_leaf, 700, NOT_FOR_VIEW, (0.78, 0.0, 0.0), (0.9, 0.2)),
    ("sword_broad", "Broadsword", sword_broad, 900, NOT_FOR_VIEW, (0.75, 0.0, 0.0), (1.0, 0.22)),
    ("sword_cleaver", "Cleaver", sword_cleaver, 1100, NOT_FOR_VIEW, (0.8, 0.02, 0.0), (0.95, 0.26)),
    ("sword_bone", "Bone Sword", sword_bone, 1400, NOT_FOR_VIEW, (0.78, 0.0, 0.0), (0.95, 0.14)),
    ("sword_saw", "Saw Blade", sword_saw, 1800, NOT_FOR_VIEW, (0.76, -0.02, 0.0), (1.0, 0.2)),
    ("sword_flamberge", "Flamberge", sword_flamberge, 2300, NOT_FOR_VIEW, (0.78, 0.0, 0.0), (1.0, 0.18)),
    ("sword_crystal", "Crystal Sword", sword_crystal, 2900, NOT_FOR_VIEW, (0.8, 0.0, 0.0), (1.0, 0.24)),
    ("sword_lightning", "Storm Edge", sword_lightning, 3600, NOT_FOR_VIEW, (0.8, 0.0, 0.0), (1.05, 0.2)),
    ("sword_shadow", "Night Fang", sword_shadow, 4500, NOT_FOR_VIEW, (0.8, 0.0, 0.0), (1.05, 0.28)),
]

SPEARS = [
    ("spear_basic", "Ash Spear", None, 0, NOT_FOR_VIEW, (1.45, 0.0, 0.0), (0.45, 0.14)),
    ("spear_tassel", "Tassel Spear", spear_tassel, 250, 5, (1.48, 0.0, 0.0), (0.45, 0.14)),
    ("spear_winged", "Winged Spear", spear_winged, 500, 10, (1.45, 0.0, 0.0), (0.5, 0.3)),
    ("spear_glaive", "Glaive", spear_glaive, 900, NOT_FOR_VIEW, (1.42, 0.04, 8.0), (0.55, 0.22)),
    ("spear_serpent", "Serpent Spear", spear_serpent, 1400, NOT_FOR_VIEW, (1.42, 0.0, 0.0), (0.55, 0.18)),
    ("spear_trident", "Trident", spear_trident, 2000, NOT_FOR_VIEW, (1.45, 0.0, 0.0), (0.5, 0.34)),
    ("spear_halberd", "Halberd", spear_halberd, 2800, NOT_FOR_VIEW, (1.42, 0.0, 0.0), (0.55, 0.36)),
    ("spear_crescent", "Moon Spear", spear_crescent, 3800, NOT_FOR_VIEW, (1.45, 0.0, 0.0), (0.5, 0.36)),
]

# (icon drawing, effect, shop name, gold). Gloves are never sold for view coins.
GLOVES = [
    (glove_wraps, "ink", "Hand Wraps", 0),
    (glove_ember, "ember", "Ember Fist", 300),
    (glove_frost, "frost", "Frost Grip", 600),
    (glove_venom, "venom", "Venom Touch", 1000),
    (glove_spiked, "spark", "Storm Knuckles", 1500),
    (glove_blossom, "blossom", "Blossom Palm", 2100),
    (glove_claw, "shadow", "Shadow Claw", 2900),
    (glove_radiant, "radiant", "Radiant Gauntlet", 4000),
]


def items(entries, folder, width, height, weapon):
    out = []
    for i, entry in enumerate(entries):
        name, title, draw, gold, view = entry[:5]
        art = f"Art/Equipment/{name}.svg"
        if draw:
            (ROOT / art).write_text(svg(width, height, draw()), encoding="utf-8")
        item = {"index": i, "name": title, "icon": art, "image": art, "cost": gold, "costView": view}
        if weapon:
            item["posEffect"] = list(entry[5])
            item["sizeEffect"] = list(entry[6])
        out.append(item)
    return out


def main():
    gloves_dir = ROOT / "Sprites" / "UI" / "glowUI"
    for old in gloves_dir.glob("glow*.svg"):
        old.unlink()
    effects_dir = ROOT / "Particles" / "Gloves"
    effects_dir.mkdir(parents=True, exist_ok=True)
    gloves = []
    for i, (draw, fx, title, gold) in enumerate(GLOVES):
        (gloves_dir / f"glow{i}.svg").write_text(svg(128, 128, draw()), encoding="utf-8")
        (effects_dir / f"{fx}.json").write_text(json.dumps(GLOVE_EFFECTS[fx], indent=1) + "\n", encoding="utf-8")
        gloves.append({"name": title, "effect": f"Particles/Gloves/{fx}.json", "cost": gold})
    data = {
        "hats": items(HATS, "hats", 100, 50, False),
        "swords": items(SWORDS, "swords", 160, 40, True),
        "spears": items(SPEARS, "spears", 240, 40, True),
        "gloves": gloves,
    }
    lines = ["{"]
    for n, (key, rows) in enumerate(data.items()):
        lines.append(f'  "{key}": [')
        body = [json.dumps(row, ensure_ascii=False) for row in rows]
        lines += [f"    {row}," for row in body[:-1]] + [f"    {body[-1]}"]
        lines.append("  ]" + ("," if n + 1 < len(data) else ""))
    lines.append("}")
    (ROOT / "Data" / "equipment.json").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the enemies' animation controllers (assets/anim/enemy_*.json) and figure
proportions (assets/Skeletons/enemy_*.json).

Every enemy shares the same state graph (idle, walk in, back off, fall, hurt, dead, cheer,
and its attacks); what tells them apart is the pose of each state, the attacks and their
behaviours. Every attack holds a wind-up pose for about a quarter second before its hitbox
turns on or its projectile leaves, so the player can read it.

Run from the repository root: python3 tools/make_enemies.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

BONES = ["hip.angle", "hip.x", "hip.y", "spine.angle", "head.angle", "upperArmFront.angle",
         "lowerArmFront.angle", "upperArmBack.angle", "lowerArmBack.angle", "thighFront.angle",
         "shinFront.angle", "thighBack.angle", "shinBack.angle", "footFront.angle", "footBack.angle"]

STANCE = {"hip.angle": 90, "hip.x": 0, "hip.y": 0.92, "spine.angle": 0, "head.angle": 0,
          "upperArmFront.angle": 235, "lowerArmFront.angle": 60, "upperArmBack.angle": 190,
          "lowerArmBack.angle": 50, "thighFront.angle": 205, "shinFront.angle": -18,
          "thighBack.angle": 162, "shinBack.angle": -8, "footFront.angle": 100, "footBack.angle": 98}


def pose(**changes):
    """The stance with some bones changed: pose(upperArmFront_angle=40)."""
    out = dict(STANCE)
    for key, value in changes.items():
        out[key.replace("_", ".")] = value
    return out


def clip(length, frames, loop=False, extra=None):
    """A clip through the poses `frames` = [(time, pose), ...], linear between them."""
    curves = []
    for bone in BONES:
        keys = []
        for time, frame in frames:
            value = frame[bone]
            if keys and keys[-1][1] == value and len(keys) > 1 and keys[-2][1] == value:
                keys[-1][0] = time
            else:
                keys.append([time, value])
        curves.append({"target": "Stickman", "property": "bone." + bone, "keys": keys,
                       "interpolation": "linear"})
    for curve in extra or []:
        curves.append(curve)
    return {"length": length, "loop": loop, "curves": curves}


def active(path, on, off, length):
    """An object switched on from `on` to `off` seconds (a hitbox, a glint)."""
    return {"path": path, "target": "Object", "property": "active",
            "keys": [[0, 0], [on, 1], [off, 0], [length, 0]], "interpolation": "step"}


def idle_clip(stance, breathe=0.03):
    up = dict(stance)
    up["hip.y"] = stance["hip.y"] - breathe
    return clip(1.2, [(0, stance), (0.6, up), (1.2, stance)], loop=True)


def walk_clip(stance, stride=30, lean=0, length=0.5):
    a = dict(stance, **{"thighFront.angle": 180 + stride, "thighBack.angle": 180 - stride,
                        "shinFront.angle": -10, "shinBack.angle": -30,
                        "hip.angle": stance["hip.angle"] - lean})
    b = dict(stance, **{"thighFront.angle": 180 - stride, "thighBack.angle": 180 + stride,
                        "shinFront.angle": -30, "shinBack.angle": -10,
                        "hip.angle": stance["hip.angle"] - lean})
    a["hip.y"] = b["hip.y"] = stance["hip.y"]
    mid = dict(a, **{"hip.y": stance["hip.y"] - 0.04})
    return clip(length, [(0, a), (length / 4, mid), (length / 2, b), (3 * length / 4, mid), (length, a)],
                loop=True)


def hurt_clip(stance):
    hit = dict(stance, **{"hip.angle": stance["hip.angle"] + 18, "head.angle": 20,
                          "upperArmFront.angle": 150, "upperArmBack.angle": 150})
    return clip(0.3, [(0, stance), (0.07, hit), (0.3, stance)])


def dead_clip(stance):
    knock = dict(stance, **{"hip.angle": 110, "head.angle": 25})
    down = dict(stance, **{"hip.angle": 178, "hip.x": -0.5, "hip.y": 0.18, "head.angle": 10,
                           "upperArmFront.angle": 160, "upperArmBack.angle": 200,
                           "thighFront.angle": 190, "thighBack.angle": 170})
    return clip(0.6, [(0, stance), (0.1, knock), (0.45, down), (0.6, down)])


def fall_clip(stance):
    air = dict(stance, **{"upperArmFront.angle": 290, "upperArmBack.angle": 250,
                          "thighFront.angle": 215, "shinFront.angle": -50})
    return clip(0.4, [(0, air), (0.4, air)], loop=True)


def cheer_clip(stance):
    arms_up = dict(stance, **{"upperArmFront.angle": 20, "lowerArmFront.angle": 10,
                              "upperArmBack.angle": -20, "lowerArmBack.angle": -10})
    hop = dict(arms_up, **{"hip.y": stance["hip.y"] + 0.25})
    return clip(0.6, [(0, arms_up), (0.3, hop), (0.6, arms_up)], loop=True)


def state(name, clip_name, behaviours, transitions, speed=1.0):
    out = {"name": name, "clip": clip_name, "transitions": transitions}
    if behaviours:
        out["behaviours"] = behaviours
    if speed != 1.0:
        out["speed"] = speed
    return out


def controller(kind):
    """The whole controller of one kind; `kind` names its stance, clips and attacks."""
    stance = kind["stance"]
    prefix = kind["name"]
    clips = {
        prefix + "_idle": idle_clip(stance),
        prefix + "_walk": walk_clip(stance, kind.get("stride", 30), kind.get("lean", 6),
                                    kind.get("walkLength", 0.5)),
        prefix + "_hurt": hurt_clip(stance),
        prefix + "_dead": dead_clip(stance),
        prefix + "_fall": fall_clip(stance),
        prefix + "_cheer": cheer_clip(stance),
    }
    attacks = kind["attacks"]
    hurt = {"to": "Hurt", "conditions": [["damage", "If"]]}
    idle_out = [hurt]
    for attack in attacks:
        if not attack.get("internal"):
            idle_out.append({"to": attack["state"], "conditions": [[attack["trigger"], "If"], ["onground", "If"]]})
    idle_out += [
        {"to": "Fall", "conditions": [["onground", "IfNot"], ["vspeed", "Less", -0.5]]},
        {"to": "Walk", "conditions": [["move", "If"]]},
        {"to": "Back", "conditions": [["moveback", "If"]]},
    ]
    walking = [hurt] + [t for t in idle_out[1:] if t["to"] not in ("Walk", "Back")]
    states = [
        state("Idle", prefix + "_idle", [{"type": "Enemy_Idle"}], idle_out),
        state("Walk", prefix + "_walk", [{"type": "Enemy_Move"}],
              walking + [{"to": "Back", "conditions": [["moveback", "If"]]},
                         {"to": "Idle", "conditions": [["move", "IfNot"]]}]),
        state("Back", prefix + "_walk", [{"type": "Enemy_Move"}],
              walking + [{"to": "Walk", "conditions": [["move", "If"], ["moveback", "IfNot"]]},
                         {"to": "Idle", "conditions": [["moveback", "IfNot"]]}], speed=0.6),
        state("Fall", prefix + "_fall", [], [hurt, {"to": "Idle", "conditions": [["onground", "If"]]}]),
        state("Hurt", prefix + "_hurt", [], [{"to": "Idle", "conditions": [], "exitTime": 1.0}]),
        state("Dead", prefix + "_dead", [], []),
        state("Cheer", prefix + "_cheer", [], []),
    ]
    parameters = [
        {"name": "onground", "type": "bool", "default": True},
        {"name": "vspeed", "type": "float"},
        {"name": "move", "type": "bool"},
        {"name": "moveback", "type": "bool"},
        {"name": "damage", "type": "trigger"},
        {"name": "dead", "type": "trigger"},
        {"name": "deadUI", "type": "trigger"},
        {"name": "chichchich", "type": "trigger"},
    ]
    for attack in attacks:
        for trigger in (attack["trigger"], attack.get("until")):
            if trigger and not any(p["name"] == trigger for p in parameters):
                parameters.append({"name": trigger, "type": "trigger"})
        clips[prefix + "_" + attack["state"].lower()] = attack["clip"]
        behaviours = [{"type": "Enemy_Attack"}] + attack.get("behaviours", [])
        out = [] if attack.get("uninterruptible") else [hurt]
        if "exit" in attack:
            # A leap: its follow-up once it has left the ground and come down again.
            follow = next(a["state"] for a in attacks if a["trigger"] == attack["exit"])
            out.append({"to": follow, "conditions": [["attack", "If"], ["onground", "If"]], "exitTime": 0.9})
            if not any(p["name"] == "attack" for p in parameters):
                parameters.append({"name": "attack", "type": "trigger"})
        elif "until" in attack:
            # Ends when its behaviour says all is out; its clip's end is the backstop.
            out.append({"to": "Idle", "conditions": [[attack["until"], "If"]]})
            out.append({"to": "Idle", "conditions": [], "exitTime": 1.0})
        elif "next" in attack:
            # A wind-up of its own, then the state that throws.
            out.append({"to": attack["next"], "conditions": [], "exitTime": 1.0})
        else:
            out.append({"to": "Idle", "conditions": [], "exitTime": 1.0})
        states.append(state(attack["state"], prefix + "_" + attack["state"].lower(), behaviours, out))
    # The end of the run: every living enemy cheers (the fallen stay down).
    for entry in states:
        if entry["name"] not in ("Dead", "Cheer"):
            entry["transitions"].insert(0, {"to": "Cheer", "conditions": [["chichchich", "If"]]})
    return {
        "parameters": parameters,
        "defaultState": "Idle",
        "anyState": [{"to": "Dead", "conditions": [["dead", "If"]]}],
        "states": states,
        "clips": clips,
    }


def skeleton(name, widths=1.0, head=1.0, hands=1.0):
    """The humanoid with thicker or thinner limbs and a larger or smaller head; the bone
    lengths stay, so every clip fits every figure."""
    with open(os.path.join(ROOT, "Skeletons", "humanoid.json")) as f:
        data = json.load(f)
    for part in data["parts"]:
        if part["name"] == "head":
            part["radius"] = round(part["radius"] * head, 3)
        elif part.get("shape") == "circle":
            part["radius"] = round(part["radius"] * hands, 3)
        else:
            part["width"] = [round(w * widths, 3) for w in part["width"]]
    path = os.path.join(ROOT, "Skeletons", "enemy_%s.json" % name)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- the kinds

def stick():
    """The green stickman: small and quick; raises the short sword behind its head, then a
    quick forward slash."""
    length = 0.7
    windup = pose(upperArmFront_angle=40, lowerArmFront_angle=25, hip_angle=96, head_angle=-8)
    strike = pose(upperArmFront_angle=-100, lowerArmFront_angle=0, hip_angle=80,
                  thighFront_angle=222)
    slash = clip(length, [(0, STANCE), (0.22, windup), (0.3, windup), (0.36, strike), (0.46, strike),
                          (length, STANCE)],
                 extra=[active("Hitbox", 0.31, 0.44, length), active("Weapon/Glint", 0.08, 0.3, length)])
    return {
        "name": "enemy_stick",
        "stance": STANCE,
        "stride": 32,
        "walkLength": 0.42,
        "attacks": [{"state": "Attack", "trigger": "attack", "clip": slash,
                     "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "SwordSwing"}}]}],
    }


def spear():
    """The spearman: holds the long spear level, draws it back, then a long thrust."""
    length = 0.8
    stance = pose(upperArmFront_angle=250, lowerArmFront_angle=20, upperArmBack_angle=235,
                  lowerArmBack_angle=-40)
    windup = dict(stance, **{"upperArmFront.angle": 165, "lowerArmFront.angle": 105,
                             "upperArmBack.angle": 205, "hip.angle": 100, "head.angle": -6})
    thrust = dict(stance, **{"upperArmFront.angle": 272, "lowerArmFront.angle": -2,
                             "upperArmBack.angle": 262, "lowerArmBack.angle": -10, "hip.angle": 76,
                             "thighFront.angle": 228, "thighBack.angle": 150})
    attack = clip(length, [(0, stance), (0.24, windup), (0.32, windup), (0.38, thrust), (0.5, thrust),
                           (length, stance)],
                  extra=[active("Hitbox", 0.34, 0.5, length), active("Weapon/Glint", 0.1, 0.32, length)])
    return {"name": "enemy_spear", "stance": stance, "stride": 26, "attacks": [
        {"state": "Attack", "trigger": "attack", "clip": attack,
         "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "SpearSwing"}}]}]}


def giant():
    """The giant: heavy and slow; both fists high over the head for half a second, then an
    overhead smash that thuds and shakes the ground."""
    stance = pose(hip_angle=84, upperArmFront_angle=215, lowerArmFront_angle=30, upperArmBack_angle=200,
                  lowerArmBack_angle=30, thighFront_angle=200, thighBack_angle=166, hip_y=0.9)
    windup = dict(stance, **{"upperArmFront.angle": 5, "lowerArmFront.angle": 20, "upperArmBack.angle": -5,
                             "lowerArmBack.angle": 20, "hip.angle": 100, "head.angle": -15})
    smash = dict(stance, **{"upperArmFront.angle": 282, "lowerArmFront.angle": -5, "upperArmBack.angle": 275,
                            "lowerArmBack.angle": -5, "hip.angle": 62, "hip.y": 0.8,
                            "thighFront.angle": 222, "shinFront.angle": -40})
    raise_fists = clip(0.5, [(0, stance), (0.4, windup), (0.5, windup)])
    slam = clip(0.8, [(0, windup), (0.08, smash), (0.35, smash), (0.8, stance)],
                extra=[active("Hitbox", 0.06, 0.2, 0.8)])
    return {"name": "enemy_giant", "stance": stance, "stride": 20, "walkLength": 0.8, "lean": 4, "attacks": [
        {"state": "Raise", "trigger": "attack", "clip": raise_fists, "uninterruptible": True, "next": "Smash"},
        {"state": "Smash", "trigger": "smash", "clip": slam, "uninterruptible": True, "internal": True,
         "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "GiantSmash"}}, {"type": "BeCameraShake"}]}]}


def ninja():
    """The ninja: crouched and quick; two fast cuts up close, and from afar a leap that ends
    in a cut where it lands."""
    stance = pose(hip_angle=80, hip_y=0.84, upperArmFront_angle=255, lowerArmFront_angle=-40,
                  upperArmBack_angle=150, lowerArmBack_angle=60, thighFront_angle=215, shinFront_angle=-40,
                  thighBack_angle=150, shinBack_angle=-30)
    length = 0.62
    windup = dict(stance, **{"upperArmFront.angle": 60, "lowerArmFront.angle": 30, "hip.angle": 92})
    cut1 = dict(stance, **{"upperArmFront.angle": 265, "lowerArmFront.angle": 0, "hip.angle": 72})
    cut2 = dict(stance, **{"upperArmBack.angle": 268, "lowerArmBack.angle": 0, "upperArmFront.angle": 200,
                           "hip.angle": 70})
    cuts = clip(length, [(0, stance), (0.22, windup), (0.28, cut1), (0.36, windup), (0.42, cut2),
                         (length, stance)],
                extra=[active("Hitbox", 0.27, 0.46, length), active("Weapon/Glint", 0.06, 0.26, length)])
    crouch = dict(stance, **{"hip.y": 0.6, "thighFront.angle": 240, "shinFront.angle": -90,
                             "thighBack.angle": 130, "shinBack.angle": -80, "upperArmFront.angle": 120})
    air = dict(stance, **{"thighFront.angle": 250, "shinFront.angle": -110, "thighBack.angle": 200,
                          "shinBack.angle": -100, "upperArmFront.angle": 40, "hip.angle": 95})
    # The crouch before the leap is its wind-up; the leap itself starts at once on entry.
    leap = clip(0.5, [(0, crouch), (0.15, air), (0.5, air)])
    landcut = clip(0.5, [(0, air), (0.08, cut1), (0.2, cut1), (0.5, stance)],
                   extra=[active("LeapHitbox", 0.04, 0.22, 0.5)])
    return {"name": "enemy_ninja", "stance": stance, "stride": 36, "walkLength": 0.36, "attacks": [
        {"state": "Attack", "trigger": "attack", "clip": cuts,
         "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "NinjaCut"}}]},
        {"state": "Leap", "trigger": "leap", "clip": leap, "uninterruptible": True, "exit": "landcut",
         "behaviours": [{"type": "BossJump"}, {"type": "BePlaySound", "fields": {"namePlay": "PlayJump"}}]},
        {"state": "LandCut", "trigger": "landcut", "clip": landcut, "internal": True,
         "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "NinjaCut"}}]}]}


def shield():
    """The shield bearer: hides behind a tower shield, slow; draws the shield in, then a
    short, heavy bash."""
    length = 0.95
    stance = pose(upperArmFront_angle=265, lowerArmFront_angle=-60, upperArmBack_angle=150,
                  lowerArmBack_angle=70, hip_angle=86)
    windup = dict(stance, **{"upperArmFront.angle": 235, "lowerArmFront.angle": -95, "hip.angle": 100,
                             "upperArmBack.angle": 60})
    bash = dict(stance, **{"upperArmFront.angle": 275, "lowerArmFront.angle": -10, "hip.angle": 72,
                           "thighFront.angle": 225, "upperArmBack.angle": 270, "lowerArmBack.angle": 0})
    attack = clip(length, [(0, stance), (0.3, windup), (0.36, windup), (0.42, bash), (0.58, bash),
                           (length, stance)],
                  extra=[active("Hitbox", 0.4, 0.56, length), active("Weapon2/Glint", 0.1, 0.36, length)])
    return {"name": "enemy_shield", "stance": stance, "stride": 18, "walkLength": 0.7, "attacks": [
        {"state": "Attack", "trigger": "attack", "clip": attack, "uninterruptible": True,
         "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "ShieldBash"}}]}]}


def thrown(template, force, count=0, along_x=False, delay=0.01):
    """Enemy_Throw of `template`. A delay under one frame: each arrow of a volley leaves
    before the next one's velocity is written onto the template."""
    return {"type": "Enemy_Throw", "fields": {"prefabsThrow": template, "timedelay": delay, "isArrow": True,
                                              "arrowFroce": force, "countArrow": count,
                                              "arrowVertical": along_x}}


def kick_attack(stance, length=0.55):
    """A front kick for a ranged kind caught up close: the knee drawn up, then the foot out."""
    knee = dict(stance, **{"thighFront.angle": 265, "shinFront.angle": -110, "hip.angle": 100})
    kick = dict(stance, **{"thighFront.angle": 268, "shinFront.angle": -5, "hip.angle": 108,
                           "footFront.angle": 60})
    return clip(length, [(0, stance), (0.24, knee), (0.3, kick), (0.4, kick), (length, stance)],
                extra=[active("KickBox", 0.28, 0.4, length)])


def archer():
    """The archer: hooded, keeps its distance; draws the bow back for a long moment, then a
    pair of arrows, the second a little higher. Kicks when the player comes close. The bow is
    its second weapon: a thrower's first weapon picture goes onto what it throws."""
    stance = pose(upperArmBack_angle=250, lowerArmBack_angle=10, upperArmFront_angle=220, lowerArmFront_angle=40)
    draw = dict(stance, **{"upperArmBack.angle": 270, "lowerArmBack.angle": 0, "upperArmFront.angle": 268,
                           "lowerArmFront.angle": 150, "hip.angle": 96, "head.angle": -5})
    loose = dict(draw, **{"lowerArmFront.angle": 60, "upperArmFront.angle": 250})
    aim = clip(0.45, [(0, stance), (0.3, draw), (0.45, draw)], extra=[active("Weapon2/Glint", 0.1, 0.45, 0.45)])
    shoot = clip(0.35, [(0, loose), (0.35, stance)])
    return {"name": "enemy_archer", "stance": stance, "stride": 28, "attacks": [
        {"state": "Kick", "trigger": "kick", "clip": kick_attack(stance),
         "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "EnemyKick"}}]},
        {"state": "Aim", "trigger": "shoot", "clip": aim, "next": "Shoot"},
        {"state": "Shoot", "trigger": "loose", "clip": shoot, "internal": True,
         "behaviours": [thrown("Arrow", [13.0, 2.5], count=1),
                        {"type": "BePlaySound", "fields": {"namePlay": "BowTwang"}}]}]}


def knife():
    """The knife thrower: a bandana and a belt of knives; the arm cocked behind the head,
    then a flat, fast blade that sticks where it lands (a slide does not pass it)."""
    stance = pose(upperArmFront_angle=230, lowerArmFront_angle=50)
    cock = dict(stance, **{"upperArmFront.angle": 120, "lowerArmFront.angle": 70, "hip.angle": 100,
                           "upperArmBack.angle": 260, "lowerArmBack.angle": 0})
    release = dict(stance, **{"upperArmFront.angle": 275, "lowerArmFront.angle": 0, "hip.angle": 80,
                              "thighFront.angle": 222})
    windup = clip(0.4, [(0, stance), (0.3, cock), (0.4, cock)], extra=[active("Weapon/Glint", 0.1, 0.4, 0.4)])
    throw = clip(0.4, [(0, release), (0.12, release), (0.4, stance)])
    length = 0.6
    slash_up = dict(stance, **{"upperArmFront.angle": 60, "lowerArmFront.angle": 20})
    slash = dict(stance, **{"upperArmFront.angle": 275, "lowerArmFront.angle": -10, "hip.angle": 80})
    stab = clip(length, [(0, stance), (0.24, slash_up), (0.3, slash), (0.4, slash), (length, stance)],
                extra=[active("Hitbox", 0.28, 0.4, length)])
    return {"name": "enemy_knife", "stance": stance, "stride": 30, "attacks": [
        {"state": "Attack", "trigger": "attack", "clip": stab,
         "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "SwordSwing"}}]},
        {"state": "Windup", "trigger": "throw", "clip": windup, "next": "Throw"},
        {"state": "Throw", "trigger": "release", "clip": throw, "internal": True,
         "behaviours": [thrown("Knife", [16.0, 0.5]),
                        {"type": "BePlaySound", "fields": {"namePlay": "KnifeFlick"}}]}]}


def bomber():
    """The bomber: round helmet and satchel; lifts a bomb over the helmet, then lobs it at
    the player, where it bursts."""
    stance = pose(upperArmFront_angle=230, lowerArmFront_angle=50, hip_angle=86)
    lift = dict(stance, **{"upperArmFront.angle": 20, "lowerArmFront.angle": 60, "hip.angle": 102})
    lob = dict(stance, **{"upperArmFront.angle": 300, "lowerArmFront.angle": 10, "hip.angle": 80})
    windup = clip(0.45, [(0, stance), (0.32, lift), (0.45, lift)])
    throw = clip(0.45, [(0, lob), (0.15, lob), (0.45, stance)])
    return {"name": "enemy_bomber", "stance": stance, "stride": 24, "walkLength": 0.55, "attacks": [
        {"state": "Windup", "trigger": "throw", "clip": windup, "next": "Lob"},
        {"state": "Lob", "trigger": "lob", "clip": throw, "internal": True,
         "behaviours": [{"type": "Enemy_Throw", "fields": {"prefabsThrow": "Bomb", "timedelay": 0.05}},
                        {"type": "BePlaySound", "fields": {"namePlay": "BombLob"}}]}]}


def mage():
    """The shaman: feathered and frail; raises the staff with a glint and chants, then sends
    two charmed stones arcing at the player, the second a little farther, and calls a spike
    out of the ground beside the player. The staff is its second weapon, so the stones keep
    their own look."""
    stance = pose(upperArmFront_angle=250, lowerArmFront_angle=-60, hip_angle=92)
    raised = dict(stance, **{"upperArmFront.angle": 10, "lowerArmFront.angle": 0, "upperArmBack.angle": 40,
                             "lowerArmBack.angle": 20, "hip.angle": 98, "head.angle": -12})
    slam = dict(stance, **{"upperArmFront.angle": 275, "lowerArmFront.angle": -20, "hip.angle": 84})
    chant = clip(0.5, [(0, stance), (0.3, raised), (0.5, raised)], extra=[active("Weapon2/Glint", 0.1, 0.5, 0.5)])
    cast = clip(0.6, [(0, slam), (0.4, slam), (0.6, stance)])
    return {"name": "enemy_mage", "stance": stance, "stride": 22, "walkLength": 0.6, "attacks": [
        {"state": "Chant", "trigger": "cast", "clip": chant, "next": "Cast",
         "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "MageChant"}}]},
        {"state": "Cast", "trigger": "castdone", "clip": cast, "internal": True, "until": "spikeup",
         "behaviours": [thrown("Stone", [8.0, 7.0], count=1, along_x=True),
                        {"type": "BossRiseUp", "fields": {"prefabsRiseUp": "RisingSpike", "timedelay": 0.25,
                                                          "countRiseUp": 1, "animBack": "spikeup"}}]}]}


KINDS = [stick, spear, giant, archer, knife, bomber, ninja, shield, mage]
SKELETONS = [("small", 0.9, 1.2, 1.0), ("slim", 0.8, 0.95, 0.9), ("stout", 1.6, 0.8, 1.9),
             ("sturdy", 1.25, 0.95, 1.2)]


def main():
    for name, widths, head, hands in SKELETONS:
        skeleton(name, widths, head, hands)
    for make in KINDS:
        kind = make()
        path = os.path.join(ROOT, "anim", kind["name"] + ".json")
        with open(path, "w") as f:
            json.dump(controller(kind), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the bosses: their animation controllers (assets/anim/boss_*.json), figure
proportions (assets/Skeletons/enemy_boss_*.json) and templates (assets/Fighters/Boss*.json).

A boss's controller is built around its action table: each row's trigger leads from Idle
(or the walk, or the landing of a jump back) into a chain of states that ends in a state
carrying BeResetBool, so every action frees the boss for its next cycle. Every attack starts
with a wind-up of at least half a second (a pose held, the weapon's glint), and every
boss makes its entrance in a state of its own (BeWellCome) that ends on its own clock.

Run from the repository root after make_enemies.py: python3 tools/make_bosses.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemies import (ROOT, STANCE, active, cheer_clip, clip, controller, dead_clip,  # noqa: E402
                          fall_clip, idle_clip, pose, skeleton, state, walk_clip)

WINDUP = 0.5  # seconds an attack holds its wind-up before anything can hurt: a swing can end and a slide begin


def play(sound):
    return {"type": "BePlaySound", "fields": {"namePlay": sound}}


def step(name, clip_, behaviours=(), until=None, exit_time=1.0, speed=1.0, gate=None):
    """One state of an action's chain. It moves on at `exit_time` of its clip, or, with
    `until`, when that trigger is set (`exit_time` is then the fallback). `gate` =
    (conditions, from): the trigger counts only from that point of the clip on and while
    the conditions hold."""
    return {"name": name, "clip": clip_, "behaviours": list(behaviours), "until": until,
            "exit": exit_time, "speed": speed, "gate": gate}


def hidden(path, at, length):
    """An object shown until `at` seconds, then hidden (a weapon that has been thrown)."""
    return {"path": path, "target": "Object", "property": "active",
            "keys": [[0, 1], [at, 0], [length, 0]], "interpolation": "step"}


def hold(length, frame, extra=None):
    """A clip that holds one pose."""
    return clip(length, [(0, frame), (length, frame)], extra=extra)


def move(length, start, end, at=0.4, extra=None):
    """A clip from `start` to `end` (reached at `at` of the length), then held."""
    return clip(length, [(0, start), (length * at, end), (length, end)], extra=extra)


def windup(length, frame, glint=True, extra=None):
    """The wind-up: the pose is reached quickly and held; the weapon glints throughout."""
    curves = [active("Weapon/Glint", 0.02, length * 0.95, length)] if glint else []
    return move(length, STANCE, frame, at=0.3, extra=curves + (extra or []))


def strike(length, start, end, hit=(0.05, 0.6), box="Hitbox"):
    """A blow from `start` to `end` with the hitbox on for the part `hit` of the clip."""
    return move(length, start, end, at=0.35,
                extra=[active(box, length * hit[0], length * hit[1], length)])


class Boss:
    def __init__(self, name, stance, entrance, entrance_sound, actions):
        self.name, self.stance, self.entrance, self.entrance_sound = name, stance, entrance, entrance_sound
        self.actions = actions  # [(trigger, reach, [step, ...])] in row order, row 0 the close one

    def range_table(self):
        reaches = [reach for _, reach, _ in self.actions]
        assert reaches == sorted(reaches), self.name + ": rows go in ascending order of reach"
        return [{"distance": reach, "action": trigger} for trigger, reach, _ in self.actions]

    def controller(self):
        prefix = self.name
        stance = self.stance
        clips = {prefix + "_idle": idle_clip(stance), prefix + "_walk": walk_clip(stance, 26, 6, 0.6),
                 prefix + "_dead": dead_clip(stance), prefix + "_fall": fall_clip(stance),
                 prefix + "_cheer": cheer_clip(stance), prefix + "_entrance": self.entrance,
                 prefix + "_leap": hold(0.5, pose(thighFront_angle=230, shinFront_angle=-60,
                                                  thighBack_angle=150, shinBack_angle=-40,
                                                  upperArmFront_angle=300, upperArmBack_angle=250))}
        triggers = []
        states = []
        entries = []  # (trigger, first state) for every way into an action
        for trigger, _, steps in self.actions:
            triggers.append(trigger)
            entries.append({"to": trigger.capitalize() + "0", "conditions": [[trigger, "If"], ["onground", "If"]]})
            for i, s in enumerate(steps):
                name = trigger.capitalize() + str(i)
                clip_name = "%s_%s%d" % (prefix, trigger, i)
                clips[clip_name] = s["clip"]
                behaviours = list(s["behaviours"])
                last = i == len(steps) - 1
                if i == 0:
                    behaviours.insert(0, {"type": "BossAttack"})
                if last:
                    behaviours.append({"type": "BeResetBool"})
                after = "Idle" if last else trigger.capitalize() + str(i + 1)
                out = []
                if s["until"]:
                    if s["until"] not in triggers:
                        triggers.append(s["until"])
                    wait = {"to": after, "conditions": [[s["until"], "If"]]}
                    if s["gate"]:
                        conditions, start = s["gate"]
                        wait["conditions"] += conditions
                        wait["exitTime"] = start
                    out.append(wait)
                out.append({"to": after, "conditions": [], "exitTime": s["exit"]})
                states.append(state(name, clip_name, behaviours, out, s["speed"]))
        idle_out = entries + [{"to": "Leap", "conditions": [["jump", "If"]]},
                              {"to": "Walk", "conditions": [["move", "If"]]}]
        # A jump back ends on the ground: in reach the row's trigger comes at the landing,
        # out of reach the boss walks in again from Idle.
        leap_out = entries + [{"to": "Idle", "exitTime": 0.6,
                               "conditions": [["onground", "If"], ["vspeed", "Less", 0.01]]}]
        head = [
            state("Arrive", prefix + "_fall", [], [{"to": "Welcome", "conditions": [["wellcome", "If"]]}]),
            state("Welcome", prefix + "_entrance",
                  [{"type": "BeWellCome"}, {"type": "BossDame"}, play(self.entrance_sound)],
                  [{"to": "Idle", "conditions": [], "exitTime": 1.0}]),
            state("Idle", prefix + "_idle", [{"type": "BossIdle"}], idle_out),
            state("Walk", prefix + "_walk", [{"type": "BossMove"}],
                  entries + [{"to": "Leap", "conditions": [["jump", "If"]]},
                             {"to": "Idle", "conditions": [["move", "IfNot"]]}]),
            state("Leap", prefix + "_leap", [play("PlayJump")], leap_out),
            state("Dead", prefix + "_dead", [{"type": "BossFading"}], []),
            state("Cheer", prefix + "_cheer", [], []),
        ]
        parameters = [{"name": "onground", "type": "bool", "default": True}, {"name": "vspeed", "type": "float"},
                      {"name": "hspeed", "type": "float"}, {"name": "move", "type": "bool"}]
        # "throwback" is the returning boomerang's, asked for on any thrower of B_Mino_Throw.
        for name in ["jump", "attack", "slide", "wellcome", "chichchich", "dead", "deadUI", "damage",
                     "throwback"] + triggers:
            if not any(p["name"] == name for p in parameters):
                parameters.append({"name": name, "type": "trigger"})
        return {"parameters": parameters, "defaultState": "Arrive",
                "anyState": [{"to": "Dead", "conditions": [["dead", "If"]]},
                             {"to": "Cheer", "conditions": [["chichchich", "If"]]}],
                "states": head + states, "clips": clips}


# ---------------------------------------------------------------- shared moves

def leap_at(stance, crouch_sound="HeavySwing"):
    """Crouch, leap at the player (JumpToPlay), land with a slam."""
    crouch = pose(hip_y=0.7, thighFront_angle=235, shinFront_angle=-70, thighBack_angle=140,
                  shinBack_angle=-50, upperArmFront_angle=300, upperArmBack_angle=260, hip_angle=80)
    air = pose(upperArmFront_angle=20, lowerArmFront_angle=20, upperArmBack_angle=340,
               thighFront_angle=230, shinFront_angle=-60, thighBack_angle=160)
    slam = pose(upperArmFront_angle=-80, lowerArmFront_angle=0, hip_y=0.8, hip_angle=75,
                thighFront_angle=225, shinFront_angle=-40)
    return [
        step("crouch", windup(WINDUP + 0.05, crouch, glint=False), [play(crouch_sound)]),
        # The jump state asks for the slam whenever it is on the ground, so the slam waits
        # until the leap is under way and the boss is down again.
        step("air", hold(0.4, air), [{"type": "BossJump"}], until="attack", exit_time=6.0,
             gate=([["onground", "If"]], 0.3)),
        step("slam", strike(0.5, air, slam, hit=(0.0, 0.5)), [play("GroundStomp")]),
    ]


def dash(speed, lean_pose, sound):
    """A slide at the player: low pose held, then the dash with the hitbox on."""
    return [
        step("lean", windup(WINDUP + 0.05, lean_pose), [play(sound)]),
        step("dash", hold(0.45, lean_pose, extra=[active("Hitbox", 0.0, 0.4, 0.45)]),
             [{"type": "BossSlide", "fields": {"slideSpeed": speed}}]),
        step("stop", move(0.35, lean_pose, STANCE), [{"type": "BeStopVelocityEnter"}]),
    ]


def blink(after):
    """Gone in a puff and back beside the player; `after` are the steps that follow."""
    vanish = pose(hip_y=0.6, upperArmFront_angle=20, upperArmBack_angle=340, head_angle=30)
    return [step("vanish", move(0.45, STANCE, vanish, at=0.8), [play("BlinkZap"), {"type": "BossTeleport"}]),
            step("appear", move(0.35, vanish, STANCE, at=0.7))] + after


def swing(windup_pose, end_pose, sound, length=0.45):
    return [step("windup", windup(WINDUP + 0.05, windup_pose), [play(sound)]),
            step("swing", strike(length, windup_pose, end_pose))]


def throw_with(behaviour, aim_pose, loose_pose, sound, wind=WINDUP + 0.1):
    return [step("aim", windup(wind, aim_pose), [play(sound)]),
            step("loose", move(0.5, aim_pose, loose_pose, at=0.2), [behaviour])]


def thrown(prefab, delay=0.0, velocity=None, count=0, vertical=False, scale=1.0, kind="BossThrow"):
    """A throw; with `velocity` a volley whose first shot leaves at that velocity. The
    thrower's x scale multiplies the launch's x (its facing and its size), so the configured
    x is divided by the drawn scale. A zero delay launches each shot on the frame after it
    is ordered, before the next one rewrites the template: every shot keeps its own velocity."""
    fields = {"prefabsThrow": prefab, "timedelay": delay}
    if velocity is not None:
        fields.update({"isArrow": True, "arrowFroce": [round(velocity[0] / scale, 3), velocity[1]],
                       "countArrow": count, "arrowVertical": vertical})
    return {"type": kind, "fields": fields}


RAISED = pose(upperArmFront_angle=30, lowerArmFront_angle=20, hip_angle=97, head_angle=-10)
CUT = pose(upperArmFront_angle=-95, lowerArmFront_angle=0, hip_angle=78, thighFront_angle=222)
LOW_CUT = pose(upperArmFront_angle=-130, lowerArmFront_angle=10, hip_angle=72, hip_y=0.82, thighFront_angle=230)
BACK = pose(upperArmFront_angle=120, lowerArmFront_angle=40, hip_angle=100, head_angle=-5)
ARMS_UP = pose(upperArmFront_angle=10, lowerArmFront_angle=5, upperArmBack_angle=-10, lowerArmBack_angle=-5,
               head_angle=-15)
BOW_DRAW = pose(upperArmFront_angle=-90, lowerArmFront_angle=0, upperArmBack_angle=-95, lowerArmBack_angle=170,
                hip_angle=92)
BOW_HIGH = pose(upperArmFront_angle=-50, lowerArmFront_angle=0, upperArmBack_angle=-55, lowerArmBack_angle=170,
                hip_angle=100, head_angle=-25)
LOOSED = pose(upperArmFront_angle=-90, lowerArmFront_angle=0, upperArmBack_angle=200, lowerArmBack_angle=40)


def entrance(frame, length=1.8):
    """The entrance: from the landing crouch up into the boss's own pose, held."""
    landed = pose(hip_y=0.72, thighFront_angle=230, shinFront_angle=-60, thighBack_angle=145, shinBack_angle=-45)
    return clip(length, [(0, landed), (0.35, landed), (0.8, frame), (length, frame)])


# ---------------------------------------------------------------- the bosses

def knight(scale):
    """The White Knight: a triple slash up close, a shield-down dash, a leap from afar."""
    salute = pose(upperArmFront_angle=0, lowerArmFront_angle=0, head_angle=-10)
    actions = [
        ("slash", 3.0, [step("windup", windup(WINDUP + 0.1, RAISED), [play("HeavySwing")]),
                   step("cut1", strike(0.3, RAISED, CUT)),
                   step("cut2", strike(0.3, CUT, BACK), [play("SwordSwing")]),
                   step("cut3", strike(0.4, BACK, LOW_CUT), [play("HeavySwing")])]),
        ("dash", 8.0, dash(17.0, pose(hip_angle=60, hip_y=0.75, upperArmFront_angle=-70, lowerArmFront_angle=0,
                                 thighFront_angle=240, shinFront_angle=-50, thighBack_angle=140), "KnightClang")),
        ("pounce", 11.0, leap_at(STANCE)),
    ]
    return Boss("boss_knight", STANCE, entrance(salute), "KnightClang", actions)


def minotaur(scale):
    """The Minotaur: a stomp, the axe thrown as a boomerang, a head-down charge."""
    stomp_up = pose(thighFront_angle=260, shinFront_angle=-80, hip_angle=100, upperArmFront_angle=40)
    stomp_down = pose(thighFront_angle=205, hip_y=0.85, hip_angle=80, upperArmFront_angle=-60)
    horns = pose(hip_angle=45, hip_y=0.7, head_angle=-30, upperArmFront_angle=250, upperArmBack_angle=230,
                 thighFront_angle=245, shinFront_angle=-50, thighBack_angle=135)
    catch = pose(upperArmFront_angle=-40, lowerArmFront_angle=30)
    roar = pose(upperArmFront_angle=40, lowerArmFront_angle=10, upperArmBack_angle=320, head_angle=-20)
    actions = [
        ("stomp", 3.2, [step("lift", windup(WINDUP + 0.1, stomp_up, glint=False), [play("MinoRoar")]),
                   step("down", strike(0.5, stomp_up, stomp_down, hit=(0.25, 0.6)), [play("GroundStomp")])]),
        ("charge", 7.0, dash(14.0, horns, "MinoRoar")),
        ("axe", 10.0, [step("windup", windup(WINDUP + 0.15, BACK), [play("AxeWhirl")]),
                 step("throw", move(0.4, BACK, CUT, at=0.3, extra=[hidden("Weapon", 0.12, 0.4)]),
                      [{"type": "B_Mino_Throw", "fields": {"prefabsThrow": "Boomerang", "timedelay": 0.1,
                                                           "pos": [0.0, 2.4]}}]),
                 step("wait", hold(1.0, CUT, extra=[hidden("Weapon", 0.0, 1.0)]), until="throwback",
                      exit_time=3.5),
                 step("catch", move(0.4, CUT, catch))]),
    ]
    return Boss("boss_minotaur", STANCE, entrance(roar), "MinoRoar", actions)


def archie(scale):
    """Archie the archer: a kick up close, a level volley, a volley lobbed high."""
    kick_up = pose(thighFront_angle=250, shinFront_angle=-90, hip_angle=100)
    kick_out = pose(thighFront_angle=265, shinFront_angle=0, hip_angle=110, upperArmFront_angle=150)
    actions = [
        ("kick", 2.4, [step("chamber", windup(WINDUP + 0.05, kick_up, glint=False)),
                  step("kick", strike(0.35, kick_up, kick_out, box="KickHitbox"), [play("HeavySwing")])]),
        ("volley", 9.0, throw_with(thrown("Arrow", 0.0, (13.0, 1.0), 3, False, scale), BOW_DRAW, LOOSED, "BowTwang")),
        ("rain", 12.0, throw_with(thrown("Arrow", 0.0, (2.0, 6.0), 3, True, scale), BOW_HIGH, LOOSED, "ArchieWhistle",
                            wind=WINDUP + 0.2)),
    ]
    bow = pose(upperArmFront_angle=-60, lowerArmFront_angle=0, head_angle=-10)
    return Boss("boss_archie", STANCE, entrance(bow), "ArchieWhistle", actions)


def ice_king(scale):
    """The Ice King: a staff swing, spikes of ice out of the ground, a teleport and icicles."""
    raise_staff = pose(upperArmFront_angle=0, lowerArmFront_angle=0, upperArmBack_angle=330, head_angle=-20)
    plant = pose(upperArmFront_angle=-110, lowerArmFront_angle=-20, hip_angle=80, hip_y=0.85)
    rain = [step("rain%d" % i, hold(0.3, raise_staff),
                 [{"type": "B_Mino_Throw", "fields": {"prefabsThrow": "FallingSpike", "timedelay": 0.1,
                                                      "pos": [x, 9.0]}}])
            for i, x in enumerate((-3.0, 3.0, 0.0))]
    actions = [
        ("staff", 2.8, swing(RAISED, CUT, "HeavySwing")),
        ("spikes", 10.0, [step("raise", windup(WINDUP + 0.15, raise_staff), [play("IceChime")]),
                    step("spikes", hold(0.6, plant),
                         [play("IceCrack"), {"type": "BossRiseUp", "fields": {
                             "prefabsRiseUp": "RisingSpike", "timedelay": 0.45, "countRiseUp": 3,
                             "animBack": "spikesdone"}}], until="spikesdone", exit_time=6.0),
                    step("recover", move(0.3, plant, STANCE))]),
        ("icicles", 14.0, blink([step("call", windup(WINDUP + 0.1, raise_staff), [play("IceChime")])] + rain)),
    ]
    return Boss("boss_iceking", STANCE, entrance(raise_staff), "IceChime", actions)


def reaper(scale):
    """The soul reaper: a wide reap, a fan of souls, a teleport and a reap beside the player."""
    summon = pose(upperArmFront_angle=10, lowerArmFront_angle=0, upperArmBack_angle=350, head_angle=-25,
                  hip_angle=95)
    reap_back = pose(upperArmFront_angle=140, lowerArmFront_angle=30, hip_angle=105)
    reap_end = pose(upperArmFront_angle=-120, lowerArmFront_angle=-10, hip_angle=70, thighFront_angle=228)
    actions = [
        ("reap", 3.4, swing(reap_back, reap_end, "HeavySwing", length=0.55)),
        ("souls", 10.0, [step("summon", windup(WINDUP + 0.2, summon), [play("ReaperWail")]),
                   step("souls", hold(0.6, summon),
                        [play("SoulHum"), {"type": "BossThrowBack", "fields": {
                            "prefabsThrow": "Soul", "timedelay": 0.3, "countArrow": 5, "usedCount": True,
                            "animBack": "soulsdone"}}], until="soulsdone", exit_time=8.0),
                   step("recover", move(0.3, summon, STANCE))]),
        ("blink", 16.0, blink(swing(reap_back, reap_end, "HeavySwing", length=0.55))),
    ]
    return Boss("boss_reaper", STANCE, entrance(summon), "ReaperWail", actions)


def rang(scale):
    """The boomerang thrower: a swipe, the boomerang, a leap."""
    wave = pose(upperArmFront_angle=20, lowerArmFront_angle=30, head_angle=-10)
    catch = pose(upperArmFront_angle=-40, lowerArmFront_angle=30)
    actions = [
        ("swipe", 2.6, swing(RAISED, CUT, "SwordSwing", length=0.35)),
        ("pounce", 9.0, leap_at(STANCE, "RangWhoop")),
        ("rang", 10.0, [step("windup", windup(WINDUP + 0.1, BACK), [play("RangWhoop")]),
                  step("throw", move(0.4, BACK, CUT, at=0.3, extra=[hidden("Weapon", 0.12, 0.4)]),
                       [play("AxeWhirl"), {"type": "B_Mino_Throw", "fields": {
                           "prefabsThrow": "Boomerang", "timedelay": 0.12, "pos": [0.0, 2.0]}}]),
                  step("wait", hold(1.0, CUT, extra=[hidden("Weapon", 0.0, 1.0)]), until="throwback",
                       exit_time=3.5),
                  step("catch", move(0.4, CUT, catch))]),
    ]
    return Boss("boss_rang", STANCE, entrance(wave), "RangWhoop", actions)


def shadow(scale):
    """The shadow: quick twin cuts, a fan of knives, a leap, a teleport, a slide."""
    cross = pose(upperArmFront_angle=40, upperArmBack_angle=30, lowerArmBack_angle=20, hip_angle=98)
    open_ = pose(upperArmFront_angle=-100, upperArmBack_angle=-80, lowerArmBack_angle=0, hip_angle=78)
    knives = pose(upperArmFront_angle=-80, lowerArmFront_angle=0, upperArmBack_angle=-70, hip_angle=90)
    actions = [
        ("cuts", 2.4, [step("windup", windup(WINDUP, cross), [play("KnifeFlick")]),
                  step("cut1", strike(0.25, cross, open_)),
                  step("cut2", strike(0.3, open_, cross), [play("KnifeFlick")])]),
        ("dash", 7.0, dash(19.0, pose(hip_angle=55, hip_y=0.72, upperArmFront_angle=-60, upperArmBack_angle=-50,
                                 thighFront_angle=242, shinFront_angle=-55, thighBack_angle=138), "ShadowWhisper")),
        ("knives", 9.0, throw_with(thrown("Knife", 0.0, (15.0, 0.0), 2, False, scale), BACK, knives, "KnifeFlick")),
        ("pounce", 10.0, leap_at(STANCE, "KnifeFlick")),
        ("blink", 15.0, blink(swing(cross, open_, "KnifeFlick", length=0.3))),
    ]
    return Boss("boss_shadow", STANCE, entrance(cross), "ShadowWhisper", actions)


def bomb_king(scale):
    """The bomb king: a belly bump, three lobbed bombs, a leap that shakes the ground."""
    belly_back = pose(hip_angle=110, upperArmFront_angle=150, upperArmBack_angle=150)
    belly_out = pose(hip_angle=70, upperArmFront_angle=220, upperArmBack_angle=200, thighFront_angle=225)
    lob = pose(upperArmFront_angle=20, lowerArmFront_angle=10, hip_angle=100)
    lobs = [step("lob%d" % i, move(0.35, BACK, lob, at=0.4), [play("BombLob"), thrown("Bomb", 0.12)])
            for i in range(3)]
    actions = [
        ("bump", 2.8, [step("lean", windup(WINDUP + 0.05, belly_back, glint=False)),
                  step("bump", strike(0.4, belly_back, belly_out, box="BellyHitbox"), [play("GroundStomp")])]),
        ("pounce", 8.0, leap_at(STANCE, "FuseHiss")),
        ("bombs", 11.0, [step("light", windup(WINDUP + 0.3, BACK), [play("FuseHiss")])] + lobs),
    ]
    return Boss("boss_bombking", STANCE, entrance(lob), "FuseHiss", actions)


def brute(scale):
    """The brute, a plain enemy fighter called as a boss: an overhead smash, a low sweep, and
    stones tossed at a player who keeps away. Its state machine is the enemies' own, with
    the entrance that a boss called by the spawner waits for."""
    overhead = pose(upperArmFront_angle=10, lowerArmFront_angle=0, upperArmBack_angle=10, hip_angle=100,
                    head_angle=-10)
    smashed = pose(upperArmFront_angle=-100, lowerArmFront_angle=0, upperArmBack_angle=-95, hip_angle=70,
                   hip_y=0.82, thighFront_angle=228)
    sweep_back = pose(upperArmFront_angle=150, lowerArmFront_angle=20, hip_angle=105, hip_y=0.85)
    swept = pose(upperArmFront_angle=-140, lowerArmFront_angle=0, hip_angle=65, hip_y=0.78)
    grab = pose(hip_angle=60, hip_y=0.75, upperArmBack_angle=200, lowerArmBack_angle=10)
    heave = pose(upperArmBack_angle=20, lowerArmBack_angle=0, hip_angle=100, head_angle=-15)
    def attack(trigger, frames, hit, behaviours, length=1.0, box="Hitbox"):
        extra = [active("Weapon/Glint", 0.02, WINDUP + 0.05, length)]
        if hit:
            extra.append(active(box, hit[0], hit[1], length))
        return {"state": trigger.capitalize(), "trigger": trigger, "clip": clip(length, frames, extra=extra),
                "behaviours": behaviours, "uninterruptible": True}
    attacks = [
        attack("smash", [(0, STANCE), (0.15, overhead), (0.5, overhead), (0.6, smashed), (1.0, smashed)],
               (0.55, 0.75), [play("BruteRoar"), play("GroundStomp")]),
        attack("sweep", [(0, STANCE), (0.15, sweep_back), (0.45, sweep_back), (0.58, swept), (0.9, swept)],
               (0.5, 0.7), [play("HeavySwing")], length=0.9),
        attack("toss", [(0, STANCE), (0.2, grab), (0.45, grab), (0.6, heave), (1.0, STANCE)], None,
               [play("HeavySwing"), thrown("Stone", 0.55, (6.0, 7.0), 0, False, scale, kind="Enemy_Throw")]),
    ]
    kind = {"name": "boss_brute", "stance": STANCE, "stride": 22, "lean": 4, "walkLength": 0.8, "attacks": attacks}
    data = controller(kind)
    roar = pose(upperArmFront_angle=20, lowerArmFront_angle=10, upperArmBack_angle=340, head_angle=-20)
    data["clips"]["boss_brute_fall"] = fall_clip(STANCE)
    data["clips"]["boss_brute_entrance"] = entrance(roar, length=2.0)
    data["parameters"].append({"name": "wellcome", "type": "trigger"})
    data["defaultState"] = "Arrive"
    data["states"] = [
        state("Arrive", "boss_brute_fall", [], [{"to": "Welcome", "conditions": [["wellcome", "If"]]}]),
        state("Welcome", "boss_brute_entrance", [{"type": "BeWellCome"}, play("BruteRoar")],
              [{"to": "Idle", "conditions": [], "exitTime": 1.0}]),
    ] + data["states"]
    return data


# ---------------------------------------------------------------- templates

BODY_CLEARANCE = 3.0  # drawn units of body a boss may have
GLINT = {"art": "Art/Enemies/glint.svg", "size": [0.6, 0.6], "offset": [0.9, 0.0]}


def hat(art, size, offset=0.26, pivot=(0.5, 0.4)):
    return {"art": "Art/Bosses/" + art, "bone": "head", "offset": [offset, 0.0], "angle": -90,
            "size": list(size), "pivot": list(pivot)}


def weapon(art, size, pivot=(0.2, 0.5), angle=0, glint=True, bone="handFront"):
    out = {"art": "Art/Bosses/" + art, "bone": bone, "angle": angle, "size": list(size), "pivot": list(pivot)}
    if glint:
        out["glint"] = dict(GLINT, offset=[size[0] * (1.0 - pivot[0]) * 0.8, 0.0])
    return out


def template(controller_name, rows, who, look, stats, speed=4.0, score=100, leap=None, boss_class="Boss",
             hitboxes=None, delay=1.8):
    """A boss's object template, drawn `look["scale"]` times the size of its body numbers.
    The body stays low enough for the stage's lowest platforms (3.3 units over the ground) to
    pass over it, or a big boss would stick against their undersides; the head may rise above."""
    height = round(min(2.0, BODY_CLEARANCE / look["scale"]), 2)
    out = {
        "class": boss_class, "tag": "Boss", "whoIamI": who, "controller": controller_name,
        "body": {"size": [0.8, height], "offset": [0.0, height / 2], "gravityScale": 3.0, "friction": 0.0,
                 "layer": "Enemy"},
        # The wall probe looks behind: a boss with its back to a wall leaps forward (JumpBack).
        "probes": {"groundFrom": [0.0, 0.05], "groundTo": [0.0, -0.12], "wall": [-0.6, 1.0]},
        "groundLayers": ["Ground", "Platform"], "wallLayers": ["Ground"],
        "spawner": [0.9, 1.3],
        "movementSpeed": speed, "smoothSpeed": 0.1, "delayAttack": delay,
        "stats": stats, "score": score, "rangeBoss": rows,
        "figure": {"skeleton": "Skeletons/enemy_%s.json" % look["skeleton"], "scale": look["scale"],
                   "sortingLayer": "Default", "order": 6, "bodyColor": look["color"]},
        "weaponLayer": "EnemyWeapon",
        "hitboxes": hitboxes or {"Hitbox": {"size": [2.0, 1.8], "offset": [1.1, 1.0]}},
    }
    if leap is not None:
        out["leap"] = {"initialAngle": leap}
    for key in ("hat", "weapon", "weapon2"):
        if key in look:
            out[key] = look[key]
    return out


def stats(strength, agility, vitality):
    return {"strength": strength, "agility": agility, "vitality": vitality, "energy": 0}


LOW_BOXES = {"Hitbox": {"size": [2.0, 1.8], "offset": [1.1, 1.0]},
             "KickHitbox": {"size": [1.4, 0.8], "offset": [0.9, 0.6]}}
BELLY_BOXES = {"Hitbox": {"size": [2.2, 1.4], "offset": [1.0, 0.6]},
               "BellyHitbox": {"size": [1.5, 1.4], "offset": [0.7, 1.0]}}

TEMPLATES = [
    ("BossKnight", knight, dict(who=10, stats=stats(6, 6, 40), leap=55, look={
        "skeleton": "boss_knight", "scale": 1.7, "color": "#E9EDF3",
        "hat": hat("knight_helm.svg", (0.72, 0.72), offset=0.22),
        "weapon": weapon("greatsword.svg", (2.2, 0.44))})),
    ("BossMinotaur", minotaur, dict(who=11, stats=stats(8, 4, 50), speed=3.5, look={
        "skeleton": "boss_bulky", "scale": 2.0, "color": "#6B4226",
        "hat": hat("mino_horns.svg", (1.0, 0.5), offset=0.3),
        "weapon": weapon("double_axe.svg", (1.3, 0.8), pivot=(0.12, 0.5))})),
    ("BossArchie", archie, dict(who=12, stats=stats(5, 3, 30), speed=4.5, look={
        "skeleton": "boss_lean", "scale": 1.5, "color": "#2F6B3A",
        "hat": hat("archer_cap.svg", (0.7, 0.45), offset=0.3),
        "weapon": weapon("longbow.svg", (2.0, 0.5), pivot=(0.5, 0.8), angle=90)}, hitboxes=LOW_BOXES)),
    ("BossIceKing", ice_king, dict(who=13, stats=stats(7, 5, 45), speed=3.5, look={
        "skeleton": "boss_knight", "scale": 1.8, "color": "#9FDCF5",
        "hat": hat("ice_crown.svg", (0.7, 0.48), offset=0.36),
        "weapon": weapon("ice_staff.svg", (2.2, 0.55), pivot=(0.35, 0.5))})),
    # The souls come in a fan that is hard to slip whole: the reaper rests longer between them.
    ("BossReaper", reaper, dict(who=14, stats=stats(9, 5, 50), speed=4.0, delay=2.6, look={
        "skeleton": "boss_lean", "scale": 1.9, "color": "#2A2233",
        "hat": hat("reaper_hood.svg", (0.8, 0.88), offset=0.18, pivot=(0.45, 0.45)),
        "weapon": weapon("scythe.svg", (2.4, 1.1), pivot=(0.1, 0.25))})),
    ("BossBoomerang", rang, dict(who=15, stats=stats(8, 6, 50), speed=4.5, leap=60, look={
        "skeleton": "boss_knight", "scale": 1.6, "color": "#C8843A",
        "hat": hat("wide_hat.svg", (1.1, 0.46), offset=0.34),
        "weapon": weapon("boomerang.svg", (0.8, 0.5), pivot=(0.3, 0.5))})),
    ("BossShadow", shadow, dict(who=17, stats=stats(11, 8, 60), speed=5.5, leap=50, look={
        "skeleton": "boss_lean", "scale": 1.7, "color": "#141416",
        "hat": hat("shadow_mask.svg", (0.56, 0.34), offset=0.22),
        "weapon": weapon("twin_blade.svg", (1.2, 0.3)),
        "weapon2": weapon("twin_blade.svg", (1.2, 0.3), bone="handBack", glint=False)})),
    # Each bomb leaves a burning patch to keep clear of: the king throws them less often.
    ("BossBombKing", bomb_king, dict(who=18, stats=stats(12, 7, 70), speed=3.0, leap=65, delay=2.4, look={
        "skeleton": "boss_round", "scale": 2.0, "color": "#4A4A50",
        "hat": hat("fuse_crown.svg", (0.8, 0.64), offset=0.36),
        "weapon": weapon("bomb_hand.svg", (0.55, 0.55), pivot=(0.3, 0.5))}, hitboxes=BELLY_BOXES)),
]


BRUTE = {"look": {"skeleton": "boss_bulky", "scale": 2.5, "color": "#8A2E2E",
                  "weapon": weapon("club.svg", (1.7, 0.62), pivot=(0.08, 0.5))}}


# The enemy class picks the first row within reach and stops at the last row's reach.
BRUTE_ROWS = [{"distance": 3.0, "action": "smash"}, {"distance": 5.0, "action": "sweep"},
              {"distance": 9.0, "action": "toss"}]


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
SKELETONS = [("boss_lean", 0.8, 0.95, 1.0), ("boss_bulky", 1.6, 1.1, 1.4), ("boss_round", 2.2, 1.3, 1.3),
             ("boss_knight", 1.25, 1.0, 1.15)]


def main():
    for name, widths, head, hands in SKELETONS:
        skeleton(name, widths, head, hands)
    write(os.path.join(ROOT, "anim", "boss_brute.json"), brute(BRUTE["look"]["scale"]))
    brute_template = template("boss_brute", BRUTE_ROWS, 16, BRUTE["look"], stats(10, 6, 65), speed=3.0,
                              boss_class="Enemy", hitboxes={"Hitbox": {"size": [1.8, 1.6], "offset": [1.0, 0.9]}})
    brute_template["delayAttack"] = 2.2
    write(os.path.join(ROOT, "Fighters", "BossBrute.json"), brute_template)
    for name, make, settings in TEMPLATES:
        boss = make(settings["look"]["scale"])
        write(os.path.join(ROOT, "anim", boss.name + ".json"), boss.controller())
        write(os.path.join(ROOT, "Fighters", name + ".json"), template(boss.name, boss.range_table(), **settings))


if __name__ == "__main__":
    main()

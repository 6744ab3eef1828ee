#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/Sounds.

Standard library only and fixed seeds, so running it again gives the same files.
Effects are short, dry 16-bit mono WAV peaking at -6 dBFS. The music loops are
rendered on a circular buffer (whatever rings past the loop end lands on its start),
so the last sample runs straight into the first; they are encoded to Ogg Vorbis with
oggenc (Debian's vorbis-tools) to stay small.

Usage: tools/make_sounds.py [--out DIR]
"""
import argparse
import math
import random
import shutil
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 22050
EFFECT_PEAK = 0.5   # -6 dBFS: effects sit below the music
MUSIC_PEAK = 0.7    # about -3 dBFS
TAU = 2.0 * math.pi
DEFAULT_OUT = Path(__file__).resolve().parent.parent / "assets" / "Sounds"


# ---------------------------------------------------------------- building blocks

def count(seconds):
    return max(1, int(round(seconds * RATE)))


def glide(f0, f1, seconds, total):
    """Frequency per sample: an exponential glide from f0 to f1, then held."""
    n, g = count(total), count(seconds)
    return [f0 * (f1 / f0) ** min(1.0, i / g) for i in range(n)]


def osc(freqs, partials=((1, 1.0),), phase=0.0):
    """Additive oscillator following a per-sample frequency list."""
    out = []
    for f in freqs:
        phase += TAU * f / RATE
        out.append(sum(a * math.sin(k * phase) for k, a in partials))
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(count(seconds))]


def env(seconds, attack, decay, hold=0.0):
    """Linear attack, optional hold, then exponential decay with time constant `decay`."""
    out = []
    for i in range(count(seconds)):
        t = i / RATE
        if t < attack:
            out.append(t / attack)
        elif t < attack + hold:
            out.append(1.0)
        else:
            out.append(math.exp(-(t - attack - hold) / decay))
    return out


def bell(seconds, centre, width):
    """A smooth hump peaking at `centre` seconds, for whooshes that swell and fade."""
    return [math.exp(-((i / RATE - centre) / width) ** 2) for i in range(count(seconds))]


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def add(dest, src, at=0.0, gain=1.0):
    """Mixes src into dest starting at `at` seconds, growing dest as needed."""
    start = int(round(at * RATE))
    if len(dest) < start + len(src):
        dest.extend([0.0] * (start + len(src) - len(dest)))
    for i, s in enumerate(src):
        dest[start + i] += gain * s
    return dest


def svf(samples, cutoff, q=0.7, mode="band"):
    """Chamberlin state-variable filter, run twice per sample so it stays stable up to
    about a third of the sample rate; `cutoff` is a number or a per-sample list."""
    low = band = 0.0
    damp = 1.0 / q
    out = []
    for i, x in enumerate(samples):
        fc = cutoff[i] if isinstance(cutoff, list) else cutoff
        f = 2.0 * math.sin(math.pi * min(fc, RATE * 0.3) / (2 * RATE))
        for _ in range(2):
            low += f * band
            high = x - low - damp * band
            band += f * high
        out.append({"low": low, "band": band, "high": high}[mode])
    return out


def remove_dc(samples):
    """One-pole high-pass at about 20 Hz: the effects end on silence, so it cannot smear."""
    r = 1.0 - TAU * 20.0 / RATE
    prev_x = prev_y = 0.0
    out = []
    for x in samples:
        prev_y = x - prev_x + r * prev_y
        prev_x = x
        out.append(prev_y)
    return out


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def finish_effect(samples):
    """DC-free, faded at both ends (no click), normalised to the effect peak."""
    samples = remove_dc(samples)
    fade_in, fade_out = count(0.002), min(count(0.015), len(samples) // 2)
    for i in range(fade_in):
        samples[i] *= i / fade_in
    for i in range(fade_out):
        samples[-1 - i] *= i / fade_out
    return normalise(samples, EFFECT_PEAK)


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        frames += int(round(max(-1.0, min(1.0, s)) * 32767)).to_bytes(2, "little", signed=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def note(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if name[1] == "#" else 0)
    octave = int(name[-1])
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


# ---------------------------------------------------------------- effects

def swoosh(rng, seconds, f_start, f_peak, f_end, q=1.4):
    """Band-passed noise whose centre sweeps up then down under a swelling envelope:
    the air of a blade or a body moving fast."""
    n = count(seconds)
    half = n // 2
    cut = [f_start * (f_peak / f_start) ** (i / half) if i < half
           else f_peak * (f_end / f_peak) ** ((i - half) / (n - half)) for i in range(n)]
    return mul(svf(noise(seconds, rng), cut, q), bell(seconds, seconds * 0.45, seconds * 0.22))


def thud(seconds, f0, f1, decay, rng, grit=0.4):
    """A low sine dropping in pitch plus a burst of dark noise: a body being struck."""
    body = mul(osc(glide(f0, f1, seconds * 0.5, seconds)), env(seconds, 0.002, decay))
    dirt = mul(svf(noise(seconds, rng), 500.0, 0.8, "low"), env(seconds, 0.001, decay * 0.35))
    return add(body, dirt, gain=grit)


def sword_hit(seed, f_peak, thud_freq, thud_at):
    rng = random.Random(seed)
    out = swoosh(rng, 0.16, 1800.0, f_peak, 1200.0)
    add(out, thud(0.28, thud_freq * 2.0, thud_freq, 0.07, rng), at=thud_at, gain=1.6)
    # The slap of contact, so the hit lands on one sharp instant.
    slap = mul(svf(noise(0.03, rng), 1600.0, 0.9), env(0.03, 0.0005, 0.006))
    add(out, slap, at=thud_at, gain=0.9)
    return out


def sword_hit_crit():
    rng = random.Random(14)
    out = swoosh(rng, 0.10, 2500.0, 6000.0, 2000.0)
    # The crack: a very short, bright burst.
    crack = mul(svf(noise(0.06, rng), 3500.0, 0.6, "high"), env(0.06, 0.0005, 0.012))
    add(out, crack, at=0.06, gain=1.8)
    # A metallic ring: inharmonic partials that die quickly.
    ring = mul(osc([1150.0] * count(0.35), ((1, 1.0), (2.76, 0.5), (5.4, 0.25))),
               env(0.35, 0.001, 0.08))
    add(out, ring, at=0.06, gain=0.5)
    add(out, thud(0.3, 180.0, 70.0, 0.08, rng, grit=0.6), at=0.06, gain=1.6)
    return out


def coin():
    out = []
    for freq, at, length in ((note("B5"), 0.0, 0.09), (note("E6"), 0.07, 0.35)):
        tone = osc([freq] * count(length), ((1, 1.0), (2, 0.3), (3, 0.12)))
        add(out, mul(tone, env(length, 0.002, length * 0.35, hold=0.02)), at=at)
    return out


def scroll_rustle():
    """Many tiny grains of filtered noise: paper sliding over paper."""
    rng = random.Random(21)
    out = [0.0] * count(0.4)
    for _ in range(38):
        at = rng.uniform(0.0, 0.33)
        length = rng.uniform(0.01, 0.04)
        grain = mul(svf(noise(length, rng), rng.uniform(2500.0, 6000.0), 1.2),
                    bell(length, length / 2, length / 4))
        swell = math.sin(math.pi * at / 0.4)  # louder in the middle of the gesture
        add(out, grain, at=at, gain=rng.uniform(0.3, 1.0) * swell)
    return out


def potion():
    """A gulp and a run of rising bubbles."""
    rng = random.Random(31)
    out = mul(svf(noise(0.5, rng), 700.0, 2.0), env(0.5, 0.03, 0.12))
    out = [s * 0.3 for s in out]
    at = 0.02
    while at < 0.55:
        length = rng.uniform(0.03, 0.06)
        f0 = rng.uniform(350.0, 600.0)
        blip = mul(osc(glide(f0, f0 * 2.2, length, length)), env(length, 0.003, length * 0.4))
        add(out, blip, at=at, gain=rng.uniform(0.5, 1.0))
        at += rng.uniform(0.04, 0.09)
    return out


def jump():
    """A rising 'boing' with a quick wobble, like a spring letting go."""
    seconds = 0.22
    base = glide(220.0, 660.0, 0.16, seconds)
    freqs = [f * (1.0 + 0.06 * math.sin(TAU * 28.0 * i / RATE)) for i, f in enumerate(base)]
    return mul(osc(freqs, ((1, 1.0), (2, 0.25))), env(seconds, 0.004, 0.07, hold=0.03))


def land():
    rng = random.Random(41)
    out = thud(0.2, 110.0, 50.0, 0.05, rng, grit=0.7)
    scuff = mul(svf(noise(0.08, rng), 1500.0, 0.9), env(0.08, 0.002, 0.02))
    return add(out, scuff, gain=0.25)


def dash():
    return swoosh(random.Random(51), 0.34, 400.0, 2200.0, 600.0, q=1.4)


def explosion():
    rng = random.Random(61)
    seconds = 1.4
    cut = [3000.0 * (120.0 / 3000.0) ** min(1.0, i / count(0.9)) for i in range(count(seconds))]
    rumble = mul(svf(noise(seconds, rng), cut, 0.7, "low"), env(seconds, 0.004, 0.35))
    sub = mul(osc(glide(75.0, 32.0, 0.6, seconds)), env(seconds, 0.004, 0.4))
    out = add(rumble, sub, gain=0.9)
    for _ in range(14):  # debris crackling as the boom dies
        at = rng.uniform(0.05, 0.6)
        bit = mul(svf(noise(0.015, rng), 2500.0, 0.8), env(0.015, 0.0005, 0.004))
        add(out, bit, at=at, gain=rng.uniform(0.1, 0.3))
    return out


def chime(freq, seconds, decay):
    """A soft bell tone for jingles and melodies."""
    tone = osc([freq] * count(seconds), ((1, 1.0), (2, 0.4), (3, 0.15), (4.2, 0.05)))
    return mul(tone, env(seconds, 0.004, decay))


def jingle(steps):
    """steps: (note, start in seconds, length in seconds)."""
    out = []
    for name, at, length in steps:
        add(out, chime(note(name), length, length * 0.4), at=at)
    return out


def start_game():
    return jingle([("C5", 0.0, 0.2), ("E5", 0.09, 0.2), ("G5", 0.18, 0.2),
                   ("C6", 0.27, 0.6), ("G5", 0.27, 0.6)])


def achievement():
    out = jingle([("G5", 0.0, 0.2), ("C6", 0.08, 0.2), ("E6", 0.16, 0.2),
                  ("G6", 0.24, 0.9), ("C6", 0.32, 0.8), ("E6", 0.32, 0.8)])
    rng = random.Random(71)
    for _ in range(10):  # sparkle on top of the held chord
        add(out, chime(rng.uniform(2500.0, 4200.0), 0.12, 0.03), at=rng.uniform(0.3, 0.8),
            gain=0.15)
    return out


def arrow_hit():
    rng = random.Random(81)
    knock = mul(svf(noise(0.15, rng), 750.0, 6.0), env(0.15, 0.001, 0.03))
    click = mul(svf(noise(0.01, rng), 3000.0, 0.7, "high"), env(0.01, 0.0005, 0.002))
    out = add(knock, click, gain=0.6)
    return add(out, thud(0.15, 160.0, 90.0, 0.035, rng, grit=0.3), gain=0.8)


def element_hit():
    """A bright zap that falls away, with electric crackle."""
    rng = random.Random(91)
    seconds = 0.4
    freqs = glide(1400.0, 240.0, 0.3, seconds)
    zap = mul(osc(freqs, ((1, 1.0), (3, 0.4), (5, 0.2))), env(seconds, 0.002, 0.09))
    fizz = mul(svf(noise(seconds, rng), 4000.0, 0.8), env(seconds, 0.001, 0.12))
    fizz = [f * (1.0 if rng.random() < 0.35 else 0.2) for f in fizz]
    return add(zap, fizz, gain=0.5)


def sword_swing():
    return swoosh(random.Random(101), 0.18, 1400.0, 4200.0, 2000.0, q=1.6)


def spear_swing():
    return swoosh(random.Random(111), 0.26, 600.0, 2000.0, 800.0, q=1.2)


def button_click():
    rng = random.Random(121)
    tick = mul(osc([1800.0] * count(0.04)), env(0.04, 0.001, 0.008))
    snap = mul(svf(noise(0.01, rng), 4000.0, 0.7, "high"), env(0.01, 0.0003, 0.002))
    return add(tick, snap, gain=0.4)


EFFECTS = {
    "SwordHit1": lambda: sword_hit(11, 3800.0, 90.0, 0.07),
    "SwordHit2": lambda: sword_hit(12, 3200.0, 75.0, 0.06),
    "SwordHit3": lambda: sword_hit(13, 4400.0, 105.0, 0.08),
    "SwordHitCrit": sword_hit_crit,
    "CoinHit": coin,
    "ScrollHit": scroll_rustle,
    "DrinkPotion": potion,
    "PlayJump": jump,
    "PlayLand": land,
    "PlayDash01": dash,
    "Explosion": explosion,
    "StartGame": start_game,
    "AchiGold": achievement,
    "ArrowHit": arrow_hit,
    "ElementHit": element_hit,
    "SwordSwing": sword_swing,
    "SpearSwing": spear_swing,
    "ButtonClick": button_click,
}


# ---------------------------------------------------------------- bosses: entrances and signature moves

def horn(f0, seconds, rng, growl=0.0):
    """A brass-like call: a bright stack of partials that swells, with an optional rasp."""
    freqs = [f0 * (1.0 + 0.01 * math.sin(TAU * 5.0 * i / RATE)) for i in range(count(seconds))]
    tone = mul(osc(freqs, ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.3), (5, 0.15))),
               [min(1.0, b * 1.6) for b in bell(seconds, seconds * 0.35, seconds * 0.4)])
    if growl:
        rasp = mul(svf(noise(seconds, rng), f0 * 3.0, 2.0), env(seconds, 0.05, seconds * 0.5))
        tone = add(tone, rasp, gain=growl)
    return tone


def knight_clang():
    """Armour: two struck plates ringing, the second lower."""
    rng = random.Random(201)
    out = []
    for at, f in ((0.0, 620.0), (0.22, 470.0)):
        ring = mul(osc([f] * count(0.7), ((1, 1.0), (2.76, 0.5), (5.4, 0.25), (8.9, 0.1))),
                   env(0.7, 0.001, 0.18))
        add(out, ring, at=at)
        add(out, thud(0.12, 140.0, 80.0, 0.03, rng, grit=0.5), at=at, gain=0.6)
    return out


def mino_roar():
    """A deep growl that rises and falls: the Minotaur's bellow."""
    rng = random.Random(211)
    seconds = 1.1
    freqs = [70.0 + 40.0 * math.sin(math.pi * i / count(seconds)) for i in range(count(seconds))]
    body = mul(osc(freqs, ((1, 1.0), (2, 0.8), (3, 0.6), (4, 0.4), (6, 0.2))), bell(seconds, 0.45, 0.35))
    breath = mul(svf(noise(seconds, rng), 500.0, 1.2), bell(seconds, 0.5, 0.4))
    return add(body, breath, gain=0.6)


def brute_roar():
    rng = random.Random(213)
    out = mino_roar()
    return add(out, thud(0.4, 90.0, 35.0, 0.12, rng, grit=0.8), at=0.7, gain=0.9)


def ground_stomp():
    """A heavy foot or club on the ground: a sub thud and scattered grit."""
    rng = random.Random(221)
    out = thud(0.5, 85.0, 30.0, 0.12, rng, grit=0.9)
    for _ in range(8):
        grit = mul(svf(noise(0.02, rng), 1800.0, 0.8), env(0.02, 0.0005, 0.006))
        add(out, grit, at=rng.uniform(0.03, 0.2), gain=rng.uniform(0.1, 0.25))
    return out


def heavy_swing():
    return swoosh(random.Random(231), 0.32, 300.0, 1500.0, 400.0, q=1.1)


def axe_whirl():
    """Something heavy spinning through the air: a swoosh pulsing with each turn."""
    rng = random.Random(241)
    seconds = 0.6
    base = swoosh(rng, seconds, 500.0, 1600.0, 700.0, q=1.3)
    pulse = [0.55 + 0.45 * math.sin(TAU * 14.0 * i / RATE) for i in range(count(seconds))]
    return mul(base, pulse)


def bow_twang():
    """A bow string let go: a plucked low note and the arrow's hiss."""
    rng = random.Random(251)
    string = mul(osc(glide(260.0, 180.0, 0.05, 0.35), ((1, 1.0), (2, 0.5), (3, 0.3))), env(0.35, 0.001, 0.07))
    hiss = mul(svf(noise(0.2, rng), 5000.0, 0.9, "high"), env(0.2, 0.002, 0.05))
    return add(string, hiss, gain=0.35)


def archie_whistle():
    """Two sharp whistled notes: the archer calling his shot."""
    out = []
    for at, f0, f1 in ((0.0, 1900.0, 2500.0), (0.2, 2500.0, 1700.0)):
        add(out, mul(osc(glide(f0, f1, 0.15, 0.18)), env(0.18, 0.01, 0.08)), at=at)
    return out


def ice_chime():
    """Cold glassy bells falling down a scale: the Ice King arrives."""
    out = []
    for k, name in enumerate(("E7", "B6", "G6", "E6", "B5")):
        add(out, chime(note(name), 0.6, 0.2), at=0.09 * k, gain=0.8)
    return out


def ice_crack():
    """Ice bursting out of the ground: a sharp crack and a glassy ring."""
    rng = random.Random(261)
    crack = mul(svf(noise(0.12, rng), 2500.0, 0.6, "high"), env(0.12, 0.0005, 0.025))
    ring = mul(osc([2900.0] * count(0.35), ((1, 1.0), (1.5, 0.4))), env(0.35, 0.002, 0.08))
    out = add(crack, ring, gain=0.3)
    return add(out, thud(0.2, 120.0, 60.0, 0.05, rng, grit=0.5), gain=0.7)


def blink_zap():
    """A teleport: air sucked in, then a bright pop."""
    rng = random.Random(271)
    suck = swoosh(rng, 0.3, 3000.0, 900.0, 300.0, q=1.8)
    pop = mul(osc(glide(300.0, 1800.0, 0.06, 0.15), ((1, 1.0), (2, 0.3))), env(0.15, 0.001, 0.04))
    return add(suck, pop, at=0.26, gain=0.7)


def reaper_wail():
    """A hollow, wavering moan: the reaper's entrance."""
    rng = random.Random(281)
    seconds = 1.3
    freqs = [330.0 * 2.0 ** (0.08 * math.sin(TAU * 3.0 * i / RATE) - 0.3 * i / count(seconds))
             for i in range(count(seconds))]
    voice = mul(osc(freqs, ((1, 1.0), (2, 0.15), (3, 0.3))), bell(seconds, 0.5, 0.45))
    air = mul(svf(noise(seconds, rng), 900.0, 2.5), bell(seconds, 0.6, 0.5))
    return add(voice, air, gain=0.4)


def soul_hum():
    """A soul let loose: an eerie rising whistle."""
    return mul(osc(glide(500.0, 1100.0, 0.4, 0.5), ((1, 1.0), (2.01, 0.3))), bell(0.5, 0.25, 0.22))


def rang_whoop():
    """The boomerang thrower's call: a rising hoot, twice."""
    rng = random.Random(291)
    out = []
    for at in (0.0, 0.3):
        add(out, horn(320.0, 0.25, rng), at=at)
    return out


def shadow_whisper():
    """Breathy noise shaped like a hiss of words, over a low drone."""
    rng = random.Random(301)
    seconds = 1.2
    breath = mul(svf(noise(seconds, rng), 3200.0, 3.0), bell(seconds, 0.6, 0.5))
    breath = [b * (0.5 + 0.5 * math.sin(TAU * 6.0 * i / RATE)) for i, b in enumerate(breath)]
    drone = mul(osc([55.0] * count(seconds), ((1, 1.0), (2, 0.5), (3, 0.3))), bell(seconds, 0.6, 0.5))
    return add(breath, drone, gain=0.5)


def knife_flick():
    return swoosh(random.Random(311), 0.12, 2500.0, 6000.0, 3500.0, q=2.0)


def fuse_hiss():
    """A lit fuse spitting, then the bomb king's low laugh."""
    rng = random.Random(321)
    seconds = 1.0
    hiss = mul(svf(noise(seconds, rng), 6000.0, 0.9, "high"), env(seconds, 0.01, 0.5))
    hiss = [h * (1.0 if rng.random() < 0.6 else 0.3) for h in hiss]
    out = list(hiss)
    for k in range(3):
        add(out, mul(osc([110.0 - 8.0 * k] * count(0.16), ((1, 1.0), (2, 0.6), (3, 0.3))),
                     env(0.16, 0.01, 0.06)), at=0.45 + 0.17 * k, gain=0.8)
    return out


def bomb_lob():
    """A heavy ball leaving the hand: a dull pop and a short rising whistle."""
    rng = random.Random(331)
    pop = thud(0.15, 200.0, 120.0, 0.04, rng, grit=0.4)
    return add(pop, mul(osc(glide(700.0, 1300.0, 0.3, 0.35)), env(0.35, 0.01, 0.12)), gain=0.3)


EFFECTS.update({
    "KnightClang": knight_clang,
    "MinoRoar": mino_roar,
    "BruteRoar": brute_roar,
    "GroundStomp": ground_stomp,
    "HeavySwing": heavy_swing,
    "AxeWhirl": axe_whirl,
    "BowTwang": bow_twang,
    "ArchieWhistle": archie_whistle,
    "IceChime": ice_chime,
    "IceCrack": ice_crack,
    "BlinkZap": blink_zap,
    "ReaperWail": reaper_wail,
    "SoulHum": soul_hum,
    "RangWhoop": rang_whoop,
    "ShadowWhisper": shadow_whisper,
    "KnifeFlick": knife_flick,
    "FuseHiss": fuse_hiss,
    "BombLob": bomb_lob,
})



# ---------------------------------------------------------------- enemies: their attacks

def giant_smash():
    """Two fists on the ground: a deep double thud with grit, heavier than a stomp."""
    rng = random.Random(401)
    out = thud(0.6, 70.0, 25.0, 0.16, rng, grit=1.0)
    add(out, thud(0.3, 140.0, 60.0, 0.05, rng, grit=0.6), at=0.02, gain=0.7)
    for _ in range(10):
        grit = mul(svf(noise(0.025, rng), 1400.0, 0.8), env(0.025, 0.0005, 0.008))
        add(out, grit, at=rng.uniform(0.04, 0.3), gain=rng.uniform(0.1, 0.3))
    return out


def ninja_cut():
    """Two quick, thin swishes."""
    rng = random.Random(411)
    out = swoosh(rng, 0.1, 2000.0, 7000.0, 4000.0, q=2.2)
    return add(out, swoosh(rng, 0.1, 2400.0, 7500.0, 4500.0, q=2.2), at=0.11, gain=0.8)


def shield_bash():
    """Wood and iron shoved forward: a dull knock with a short metal clank."""
    rng = random.Random(421)
    knock = thud(0.22, 160.0, 70.0, 0.05, rng, grit=0.7)
    clank = mul(osc([900.0] * count(0.25), ((1, 1.0), (2.4, 0.4), (4.1, 0.2))), env(0.25, 0.001, 0.05))
    return add(knock, clank, at=0.01, gain=0.35)


def enemy_kick():
    """A foot meeting a body: a short airy swish and a soft thump."""
    rng = random.Random(431)
    out = swoosh(rng, 0.12, 600.0, 2200.0, 900.0, q=1.2)
    return add(out, thud(0.12, 120.0, 70.0, 0.03, rng, grit=0.3), at=0.08, gain=0.8)


def mage_chant():
    """A shaman's call: a wavering low hum that rises into a shimmer."""
    rng = random.Random(441)
    seconds = 0.7
    freqs = [180.0 * 2.0 ** (0.5 * i / count(seconds) + 0.03 * math.sin(TAU * 7.0 * i / RATE))
             for i in range(count(seconds))]
    hum = mul(osc(freqs, ((1, 1.0), (2, 0.4), (3, 0.25))), bell(seconds, 0.35, 0.3))
    shimmer = mul(svf(noise(seconds, rng), 5000.0, 4.0), env(seconds, 0.4, 0.2))
    return add(hum, shimmer, gain=0.3)


EFFECTS.update({
    "GiantSmash": giant_smash,
    "NinjaCut": ninja_cut,
    "ShieldBash": shield_bash,
    "EnemyKick": enemy_kick,
    "MageChant": mage_chant,
})


# ---------------------------------------------------------------- projectiles

def knife_hit():
    """A thrown blade biting in: a short metallic ring over a dull knock."""
    rng = random.Random(131)
    seconds = 0.3
    ring = mul(osc([2600.0] * count(seconds), ((1, 1.0), (2.76, 0.5), (5.4, 0.25))), env(seconds, 0.001, 0.05))
    knock = mul(svf(noise(0.08, rng), 900.0, 4.0), env(0.08, 0.001, 0.02))
    return add(ring, knock, gain=0.9)


def stone_hit():
    """A rock landing: a low crunch with grit scattering after it."""
    rng = random.Random(141)
    out = thud(0.3, 120.0, 55.0, 0.07, rng, grit=0.9)
    for _ in range(6):
        at = rng.uniform(0.02, 0.15)
        bit = mul(svf(noise(0.02, rng), 1800.0, 0.9), env(0.02, 0.0005, 0.006))
        add(out, bit, at=at, gain=rng.uniform(0.15, 0.35))
    return out


EFFECTS.update({
    "KnifeHit": knife_hit,
    "StoneHit": stone_hit,
})


# ---------------------------------------------------------------- music

class Loop:
    """A circular buffer: notes that run past the end wrap onto the start, so the
    rendered loop is exactly periodic and repeats without a seam."""

    def __init__(self, seconds):
        self.samples = [0.0] * count(seconds)

    def add(self, src, at, gain=1.0):
        n = len(self.samples)
        start = int(round(at * RATE))
        for i, s in enumerate(src):
            self.samples[(start + i) % n] += gain * s

    def finish(self):
        """Zero mean, normalised, and rotated to start on the quietest upward zero
        crossing near the top, so neither the first play nor the wrap clicks."""
        mean = sum(self.samples) / len(self.samples)
        s = normalise([x - mean for x in self.samples], MUSIC_PEAK)
        best = min((i for i in range(1, count(0.25)) if s[i - 1] < 0.0 <= s[i]),
                   key=lambda i: abs(s[i]) + abs(s[i - 1]), default=0)
        return s[best:] + s[:best]


def pad_note(freq, seconds, attack, release, gain):
    """Three slightly detuned sines with slow swells: a soft, warm pad."""
    n = count(seconds + release)
    out = [0.0] * n
    for cents in (-6.0, 0.0, 6.0):
        f = freq * 2.0 ** (cents / 1200.0)
        wave_ = osc([f] * n, ((1, 1.0), (2, 0.2)), phase=cents)
        for i in range(n):
            out[i] += wave_[i]
    for i in range(n):
        t = i / RATE
        level = min(1.0, t / attack) if t < seconds else max(0.0, 1.0 - (t - seconds) / release)
        out[i] *= level * gain / 3.0
    return out


def pluck_bass(freq, seconds, decay):
    return mul(osc([freq] * count(seconds), ((1, 1.0), (2, 0.3), (3, 0.1))),
               env(seconds, 0.01, decay))


def walk(degree, size, rng):
    """One small melodic step that leans back towards the middle of the range and turns
    back at its ends, so a line neither sticks to the top nor to the bottom."""
    step = rng.choice((-2, -1, -1, 1, 1, 2))
    offset = degree - size // 2
    if offset * step > 0 and abs(offset) >= 2 and rng.random() < 0.6:
        step = -step
    if not 0 <= degree + step < size:
        step = -step
    return degree + step


def melody_line(rng, scale, chords, bars, beats_per_bar, rhythms):
    """A pentatonic line as (scale index, start beat, length in beats). It walks in small
    steps, lands on chord tones on the downbeats, and its second half answers the first
    with the same rhythm."""
    notes = []
    degree = len(scale) // 2
    half = bars // 2
    chosen = [rng.choice(rhythms) for _ in range(half)]
    for bar in range(bars):
        rhythm = chosen[bar % half]
        beat = bar * beats_per_bar
        chord = chords[(bar * len(chords)) // bars]
        for k, length in enumerate(rhythm):
            if length > 0:
                degree = walk(degree, len(scale), rng)
                if k == 0:  # snap to the nearest chord tone on the downbeat
                    tones = [i for i, nm in enumerate(scale) if nm[:-1] in chord]
                    degree = min(tones, key=lambda i: abs(i - degree))
                notes.append((scale[degree], beat, length))
            beat += abs(length)
    return notes


def light_loop():
    beat = 0.75                  # 80 beats a minute
    bars, per_bar = 8, 4         # 32 beats: 24 s
    loop = Loop(bars * per_bar * beat)
    chords = [["C", "E", "G"], ["A", "C", "E"], ["F", "A", "C"], ["G", "B", "D"]]
    roots = ["C3", "A2", "F2", "G2"]
    voicings = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    span = bars * per_bar * beat / len(chords)
    for i, voicing in enumerate(voicings):
        for name in voicing:
            loop.add(pad_note(note(name), span, 1.2, 1.5, 0.16), i * span)
        for rep in range(2):
            loop.add(pluck_bass(note(roots[i]), 2.5, 0.9), i * span + rep * span / 2, gain=0.35)
    scale = ["G4", "A4", "C5", "D5", "E5", "G5", "A5", "C6"]
    rhythms = [[1, 1, 2], [1.5, 0.5, 2], [2, 1, 1], [1, 1, 1, 1], [3, -1], [1, 0.5, 0.5, 2]]
    rng = random.Random(2024)
    for name, start, length in melody_line(rng, scale, chords, bars, per_bar, rhythms):
        tone = chime(note(name), length * beat + 1.2, 0.6)
        for delay, gain in ((0.0, 0.5), (beat * 0.75, 0.18), (beat * 1.5, 0.07)):  # soft echo
            loop.add(tone, start * beat + delay, gain)
    return loop.finish()


def kick(rng):
    body = mul(osc(glide(150.0, 45.0, 0.08, 0.3)), env(0.3, 0.001, 0.09))
    return add(body, mul(noise(0.005, rng), env(0.005, 0.0002, 0.001)), gain=0.3)


def snare(rng):
    rattle = mul(svf(noise(0.2, rng), 1800.0, 0.7), env(0.2, 0.001, 0.05))
    tone = mul(osc([190.0] * count(0.2)), env(0.2, 0.001, 0.03))
    return add(rattle, tone, gain=0.6)


def hat(rng):
    return mul(svf(noise(0.05, rng), 6000.0, 0.7, "high"), env(0.05, 0.0005, 0.012))


def battle_loop():
    beat = 0.5                   # 120 beats a minute
    bars, per_bar = 16, 4        # 64 beats: 32 s
    loop = Loop(bars * per_bar * beat)
    rng = random.Random(4048)
    hits = {"kick": kick(rng), "snare": snare(rng), "hat": hat(rng)}
    chords = [["A", "C", "E"], ["F", "A", "C"], ["C", "E", "G"], ["G", "B", "D"]]
    roots = ["A2", "F2", "C3", "G2"]
    for bar in range(bars):
        t0 = bar * per_bar * beat
        chord = bar % len(chords)
        for step in range(8):    # eighth notes
            at = t0 + step * beat / 2
            loop.add(hits["hat"], at, 0.12 if step % 2 else 0.2)
            loop.add(pluck_bass(note(roots[chord]) * (2 if step in (3, 7) else 1), 0.3, 0.08),
                     at, 0.35)
        kicks = (0, 2, 2.5) if bar % 4 == 3 else (0, 2)
        for k in kicks:
            loop.add(hits["kick"], t0 + k * beat, 0.8)
        for s in (1, 3):
            loop.add(hits["snare"], t0 + s * beat, 0.45)
        for name in chords[chord]:
            loop.add(pad_note(note(name + "3"), per_bar * beat, 0.05, 0.2, 0.08), t0)
    scale = ["E4", "G4", "A4", "C5", "D5", "E5", "G5", "A5"]
    rhythms = [[0.5, 0.5, 1, 1, 1], [1, 0.5, 0.5, 2], [0.5, 0.5, 0.5, 0.5, 2],
               [1.5, 0.5, 1, 1], [2, -2]]
    lead = melody_line(rng, scale, chords * 4, bars, per_bar, rhythms)
    for name, start, length in lead:
        if start >= 4 * per_bar:  # the first four bars are drums and bass only
            tone = mul(osc([note(name)] * count(length * beat + 0.3),
                           ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15))),
                       env(length * beat + 0.3, 0.005, 0.25))
            loop.add(tone, start * beat, 0.3)
    return loop.finish()


MUSIC = {"LightLoop": light_loop, "BattleLoop": battle_loop}


def encode_ogg(samples, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "loop.wav"
        write_wav(wav, samples)
        # A fixed serial number keeps the output identical from run to run.
        subprocess.run(["oggenc", "--quiet", "--quality", "3", "--serial", "1",
                        "-o", str(path), str(wav)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT)
    args = parser.parse_args()
    if shutil.which("oggenc") is None:
        sys.exit("make_sounds: oggenc not found (Debian package vorbis-tools)")
    args.out.mkdir(parents=True, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(args.out / f"{name}.wav", finish_effect(make()))
    for name, make in MUSIC.items():
        encode_ogg(make(), args.out / f"{name}.ogg")


if __name__ == "__main__":
    main()

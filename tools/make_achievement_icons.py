#!/usr/bin/env python3
"""Writes the achievement screen's icons under assets/UI/Achievements: one head per foe the
achievements count. Shapes are white with ink outlines, so the row's tier tint (bronze,
silver, gold) colours them. Run from anywhere: python3 tools/make_achievement_icons.py."""
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "UI" / "Achievements"
INK = "#141416"
STYLE = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'


def svg(body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">\n{body}</svg>\n'


def head(cx=48, cy=54, r=24):
    return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff" {STYLE}/>\n'


def shape(d, fill="#ffffff"):
    return f'  <path d="{d}" fill="{fill}" {STYLE}/>\n'


ICONS = {
    # a small head and a short sword
    "stickman": head(40, 56, 20) + shape("M 64 20 L 80 36 L 60 56 L 54 50 Z") + shape("M 52 58 L 62 68", "none"),
    # a head behind a long spear
    "spearman": head() + shape("M 14 86 L 76 24", "none") + shape("M 70 16 L 86 10 L 80 26 Z"),
    # a big square-jawed head with a heavy brow
    "giant": shape("M 18 28 Q 48 12 78 28 L 80 74 Q 48 90 16 74 Z") + shape("M 28 42 L 68 42", "none"),
    # a knight's helm with a plume and a visor slit
    "knight": shape("M 24 86 L 24 44 Q 48 16 72 44 L 72 86 Z") + shape("M 34 56 L 62 56", "none")
    + shape("M 48 24 Q 60 6 80 10 Q 66 16 56 30 Z"),
    # a bull's head with wide horns
    "minotaur": head(48, 58, 22) + shape("M 30 44 Q 10 40 8 16 Q 20 32 36 34 Z") + shape("M 66 44 Q 86 40 88 16 Q 76 32 60 34 Z"),
    # a hooded head and a bow
    "archer": shape("M 24 84 Q 20 30 48 22 Q 76 30 72 84 Z") + shape("M 80 14 Q 60 48 80 82", "none")
    + shape("M 80 14 L 80 82", "none"),
    # a crowned head
    "iceking": head(48, 60, 22) + shape("M 24 40 L 22 14 L 36 26 L 48 8 L 60 26 L 74 14 L 72 40 Z"),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, body in ICONS.items():
        (OUT / f"{name}.svg").write_text(svg(body), encoding="utf-8")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the store's currency icons: a gold coin and a cash note, 32x32 each, side by side.

    scripts/menu/currency_icons.py      # from the repository root

Writes assets/textures/store/currency.png and the sprites assets/sprites/store/{gold,cash}.json.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts", "world"))
from png import write_png  # noqa: E402

SIZE = 32
GOLD_RIM = (150, 98, 20)
GOLD = (240, 186, 60)
GOLD_LIGHT = (255, 228, 140)
NOTE_EDGE = (40, 92, 52)
NOTE = (96, 170, 96)
NOTE_LIGHT = (186, 226, 170)


def coin(x, y):
    cx = cy = (SIZE - 1) / 2
    r = math.hypot(x - cx, y - cy)
    if r > 14.5:
        return (0, 0, 0, 0)
    alpha = 255 if r < 14 else int(255 * (14.5 - r) * 2)
    if r > 12:
        return GOLD_RIM + (alpha,)
    if r > 10.5 and r < 11.5:
        return GOLD_RIM + (255,)
    if math.hypot(x - cx + 3, y - cy + 3) < 4:
        return GOLD_LIGHT + (255,)
    return GOLD + (255,)


def note(x, y):
    if not (2 <= x <= 29 and 7 <= y <= 24):
        return (0, 0, 0, 0)
    if x in (2, 29) or y in (7, 24):
        return NOTE_EDGE + (255,)
    if ((x - 15.5) / 6) ** 2 + ((y - 15.5) / 5) ** 2 < 1:
        return NOTE_LIGHT + (255,)
    if x in (5, 26) and 10 <= y <= 21:
        return NOTE_EDGE + (255,)
    return NOTE + (255,)


def main():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(2 * SIZE):
            row.extend(coin(x, y) if x < SIZE else note(x - SIZE, y))
        rows.append(row)
    write_png(os.path.join(ROOT, "assets", "textures", "store", "currency.png"), 2 * SIZE, SIZE, rows, 4)
    for name, left in (("gold", 0), ("cash", SIZE)):
        with open(os.path.join(ROOT, "assets", "sprites", "store", name + ".json"), "w") as f:
            json.dump({"texture": "textures/store/currency.png", "rect": [left, 0, SIZE, SIZE]}, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()

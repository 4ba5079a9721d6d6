#!/usr/bin/env python3
"""Writes the cross-promotion's sample content and its scene of its own.

    scripts/promo/build.py           # from the repository root

assets/promo/descriptor.json   a descriptor with three of the maker's other apps (one for the
                               main slot, two for the back slots); its icon addresses point at
                               a local server on 127.0.0.1:8000 serving assets/promo (README)
assets/promo/icons/*.png       their icons, 128x128, drawn here
assets/scenes/promo.json       the promotion page alone, opened, with the installed-check
                               test controls (duskridge --scene promo)
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "menu"))
sys.path.insert(0, os.path.join(HERE, "..", "world"))

import promo  # noqa: E402
from png import write_png  # noqa: E402
from widgets import canvas  # noqa: E402

SIDE = 128
LOCAL_SERVER = "http://127.0.0.1:8000"

APPS = [
    {"AdType": "MainAd", "AppTitle": "Night Convoy", "icon": "night_convoy", "Id": "com.ridgelineworks.nightconvoy",
     "colour": (38, 52, 92), "ink": (240, 164, 70), "emblem": "moon"},
    {"AdType": "BackAd", "AppTitle": "Ridge Runner", "icon": "ridge_runner", "Id": "com.ridgelineworks.ridgerunner",
     "colour": (120, 52, 30), "ink": (243, 230, 208), "emblem": "peaks"},
    {"AdType": "BackAd", "AppTitle": "Deadeye Range", "icon": "deadeye_range", "Id": "com.ridgelineworks.deadeye",
     "colour": (30, 70, 48), "ink": (242, 205, 75), "emblem": "crosshair"},
]


def inside_rounded_square(x, y, radius=22):
    cx = min(max(x, radius), SIDE - 1 - radius)
    cy = min(max(y, radius), SIDE - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def emblem(kind, x, y):
    dx, dy = x - SIDE / 2, y - SIDE / 2
    if kind == "moon":
        return dx * dx + dy * dy < 34 ** 2 and (dx + 16) ** 2 + (dy + 10) ** 2 > 30 ** 2
    if kind == "peaks":
        left = y > 92 - (40 - abs(x - 46)) * 1.3 and y < 96
        right = y > 92 - (30 - abs(x - 86)) * 1.3 and y < 96
        return left or right
    distance = math.hypot(dx, dy)
    ring = 26 <= distance <= 32
    cross = (abs(dx) < 3 and abs(dy) < 44 and not 10 < abs(dy) < 20) or \
            (abs(dy) < 3 and abs(dx) < 44 and not 10 < abs(dx) < 20)
    return ring or cross


def icon_rows(app):
    rows = []
    for y in range(SIDE):
        row = []
        for x in range(SIDE):
            if not inside_rounded_square(x, y):
                row += [0, 0, 0, 0]
                continue
            shade = 1.0 - 0.35 * y / SIDE
            base = [int(c * shade) for c in app["colour"]]
            row += list(app["ink"]) + [255] if emblem(app["emblem"], x, y) else base + [255]
        rows.append(row)
    return rows


def descriptor():
    items = [{"AdType": a["AdType"], "AppTitle": a["AppTitle"], "IconUrl": f"{LOCAL_SERVER}/icons/{a['icon']}.png",
              "Id": a["Id"]} for a in APPS]
    return {"Version": 1, "AppsList-Android": items}


def scene():
    page = promo.promo_page(opened=True, test_controls=True, developer_page=False, log=True)
    return {"name": "promo", "entities": [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, 10],
         "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": "#120d1b"}]},
        canvas("Promo Canvas", 0, [page]),
    ]}


def write_json(relative, doc):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(doc, out, indent=1)
        out.write("\n")


def main():
    os.makedirs(os.path.join(ROOT, "assets/promo/icons"), exist_ok=True)
    for app in APPS:
        write_png(os.path.join(ROOT, f"assets/promo/icons/{app['icon']}.png"), SIDE, SIDE, icon_rows(app), 4)
    write_json("assets/promo/descriptor.json", descriptor())
    write_json("assets/scenes/promo.json", scene())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the menu scene, assets/scenes/menu.json.

    scripts/menu/build.py            # from the repository root

The menu is one canvas ("Menu Canvas") holding the painted backdrop, the page container
("Pages", id menuContainer, slid by the menu controller) and the overlays above it. The
pages sit side by side in the container: Home at rest, Levels one container width to the
right, Store one container height above. Other parts of the menu come from optional page
modules beside this script; each is placed when its file exists:

    store.py     store_page(), currency_bar(), currency_panels()
    energy.py    energy_widget()                 top left of Home
    rank.py      rank_widget()                   under the energy widget
    options.py   options_panel(), options_button()  overlay; small button on Home
    showcase.py  backdrop() (world entities), showcase_controls() (on the Store page)
    promo.py     promo_page()                    overlay; "More Games" on Home

A widget goes into a slot node that gives its place and size on the page; the widget's
root should fill its parent (widgets.fill()). Ids used across modules: menu (the menu
controller's entity), menuContainer, weaponPanel, weaponUpgradePanel, suppliesPanel,
optionsButton.
"""
import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from skyline import backdrop as painted_backdrop  # noqa: E402
from widgets import (ACCENT, BODY_SIZE, CREAM, MUTED, SMALL_SIZE, TITLE_SIZE, button, call, canvas,  # noqa: E402
                     fill, label, node, page, primary_button, rect)


def optional(name):
    """The page module `name`, or None while its owner has not written it."""
    if not os.path.exists(os.path.join(HERE, name + ".py")):
        return None
    return importlib.import_module(name)


MODULES = {name: optional(name) for name in ("store", "energy", "rank", "options", "showcase", "promo")}


def menu(operation, argument=None):
    return call("menu", "MenuStandIn", operation, argument)


def slot(name, anchor, pos, size, pivot, widget):
    """A place on a page for another module's widget."""
    return node(name, [rect(anchor, anchor, pos, size, pivot)], [widget])


# --- home ---------------------------------------------------------------------------------

def home_widgets():
    m = MODULES
    widgets = []
    if m["energy"]:
        widgets.append(slot("Energy Slot", (0, 1), (24, -20), (380, 96), (0, 1), m["energy"].energy_widget()))
    if m["rank"]:
        widgets.append(slot("Rank Slot", (0, 1), (24, -126), (380, 64), (0, 1), m["rank"].rank_widget()))
    if m["store"]:
        widgets.append(slot("Currency Slot", (1, 1), (-24, -20), (420, 64), (1, 1), m["store"].currency_bar()))
    if m["options"]:
        widgets.append(slot("Options Slot", (0, 0), (24, 24), (72, 72), (0, 0), m["options"].options_button()))
    return widgets


def home():
    return page("Home", (0, 0), (1, 1), [
        label("Title", "DUSK RIDGE", TITLE_SIZE + 16, (0.5, 0.5), (0.5, 0.5), (0, 170), (900, 100), ACCENT),
        label("Subtitle", "Hold the ridge until the sun comes back.", BODY_SIZE + 2, (0.5, 0.5), (0.5, 0.5),
              (0, 108), (900, 36), MUTED),
        primary_button("Play", "PLAY", (0.5, 0.5), (0, 0), (340, 84), [menu("Play")]),
        label("Quit Hint", "Esc  quit", SMALL_SIZE, (1, 0), (1, 0), (-24, 20), (200, 24), MUTED, "MiddleRight",
              (1, 0)),
    ] + home_widgets())


# --- levels ---------------------------------------------------------------------------------

def levels():
    return page("Levels", (1, 0), (2, 1), [
        button("Back", "<  HOME", (0, 1), (110, -50), (180, 60), []),
        label("Heading", "CHOOSE YOUR GROUND", 40, (0.5, 1), (0.5, 1), (0, -50), (700, 60), ACCENT),
    ])


# --- store ----------------------------------------------------------------------------------

def store():
    m = MODULES
    if m["store"]:
        root = m["store"].store_page()
        root["components"] = [c for c in root.get("components", []) if c["type"] != "RectTransform"]
        root["components"].insert(0, rect((0, 1), (1, 2)))
        stored = root
    else:
        stored = page("Store", (0, 1), (1, 2), [
            label("Heading", "ARMORY", 40, (0.5, 1), (0.5, 1), (0, -50), (700, 60), ACCENT),
        ])
    stored.setdefault("children", []).append(button("Back", "<  HOME", (0, 1), (110, -50), (180, 60), []))
    if m["showcase"]:
        # First, so the store's own panels cover the rifle's buttons while they are open.
        stored["children"].insert(0, m["showcase"].showcase_controls())
    return stored


# --- overlays and scene -----------------------------------------------------------------------

def overlays():
    m = MODULES
    shown = []
    if m["options"]:
        shown.append(m["options"].options_panel())
    if m["promo"]:
        shown.append(m["promo"].promo_page())
    if m["store"]:
        shown.extend(m["store"].currency_panels())
    return shown


def menu_canvas():
    art = [] if MODULES["showcase"] else [painted_backdrop()]
    pages = node("Pages", [fill()], [home(), levels(), store()], id="menuContainer")
    return canvas("Menu Canvas", 0, art + [pages] + overlays())


def loader():
    return {"loadingCanvas": {"ref": "loading"}, "loadingBar": {"ref": "loading/Bar Frame/Bar Fill"},
            "loadingText": {"ref": "loading/Percent"}}


def scene():
    # The showcase's backdrop brings the menu camera with the world it looks at.
    world = MODULES["showcase"].backdrop() if MODULES["showcase"] else [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, 10],
         "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": "#120d1b"}]}]
    return {"name": "menu", "entities": [
        {"id": "menu", "name": "Menu", "components": [{"type": "MenuStandIn", "levelLoader": loader()}]},
        menu_canvas(),
        {"prefab": "prefabs/frontend/loading_canvas.json", "id": "loading"},
        {"prefab": "prefabs/frontend/click_sound.json"},
        {"prefab": "prefabs/frontend/background_music.json"},
    ] + list(world)}


def write(relative, doc):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(doc, out, indent=1)
        out.write("\n")


def main():
    write("assets/scenes/menu.json", scene())


if __name__ == "__main__":
    main()

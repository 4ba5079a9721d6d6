#!/usr/bin/env python3
"""The options: a small gear button on Home (id optionsButton) and the panel it opens, with
the music and sound switches and the touch-look sensitivity (OptionsManager).

options_button() fills its 72x72 slot on Home; options_panel() is an overlay above the pages.
Run this file to redraw the switch pictures (assets/textures/menu/toggle_*.png and their
sprites under assets/sprites/menu/).
"""
import json
import os
import sys

from widgets import (ACCENT, BODY_SIZE, BUTTON_HOT, CREAM, MUTED, PANEL_SOLID, SMALL_SIZE, button, call, cover, fill, icon_button,
                     image, label, node, panel, portrait, rect, sprite_image, text)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TOGGLE_ON = "sprites/menu/toggle_on.json"
TOGGLE_OFF = "sprites/menu/toggle_off.json"
TOGGLE_PIXELS = (96, 48)
BAR_EMPTY = "#3a2c22"


def options(operation):
    return [call("options", "OptionsManager", operation)]


def options_button():
    return icon_button("Options", "\u2699", (0.5, 0.5), (0, 0), options("OpenOptionPanel"), size=(72, 72),
                       id="optionsButton")


def switch_row(name, caption, y, operation):
    toggle = node("Switch", [rect((1, 0.5), (1, 0.5), (-40, 0), (96, 48), (1, 0.5)),
                             sprite_image(TOGGLE_ON), {"type": "Button", "onClick": options(operation)}])
    return node(name, [rect((0, 1), (1, 1), (0, y), (0, 64), (0.5, 1))], [
        label("Caption", caption, BODY_SIZE + 4, (0, 0.5), (0, 0.5), (40, 0), (260, 48), CREAM, "MiddleLeft",
              (0, 0.5)),
        toggle,
    ])


def sensitivity_row(y):
    fill_bar = node("Bar", [rect((0.5, 0.5), (0.5, 0.5), (10, 0), (200, 18)), image(BAR_EMPTY)], [
        node("Fill", [fill(), image(BUTTON_HOT, imageType="Filled", fillMethod="Horizontal", fillAmount=0.6,
                                    raycastTarget=False)]),
    ])
    return node("Sensitivity", [rect((0, 1), (1, 1), (0, y), (0, 96), (0.5, 1))], [
        label("Caption", "LOOK SENSITIVITY", BODY_SIZE + 4, (0, 1), (0, 1), (40, 0), (320, 40), CREAM, "MiddleLeft",
              (0, 1)),
        icon_button("Less", "\u2212", (0.5, 0.5), (-170, -14), options("ReduceSensivity"), size=(56, 48)),
        node("Bar Row", [rect((0.5, 0.5), (0.5, 0.5), (-30, -14), (0, 0))], [fill_bar]),
        icon_button("More", "+", (0.5, 0.5), (130, -14), options("IncreaseSensitivity"), size=(56, 48)),
        label("Percent", "60 %", BODY_SIZE + 2, (1, 0.5), (1, 0.5), (-40, -14), (80, 40), ACCENT, "MiddleRight",
              (1, 0.5)),
    ])


def options_panel():
    manager = {"type": "OptionsManager",
               "optionPanel": {"ref": "options/Options Panel"},
               "musicOnSprite": TOGGLE_ON, "musicOffSprite": TOGGLE_OFF,
               "soundOnSprite": TOGGLE_ON, "soundOffSprite": TOGGLE_OFF,
               "musicBtnImage": {"ref": "options/Options Panel/Panel/Music/Switch"},
               "soundBtnImage": {"ref": "options/Options Panel/Panel/Sound/Switch"},
               "sensitivityFillBar": {"ref": "options/Options Panel/Panel/Sensitivity/Bar Row/Bar/Fill"},
               "sensitivityPercentageText": {"ref": "options/Options Panel/Panel/Sensitivity/Percent"}}
    body = [
        switch_row("Music", "MUSIC", -84, "SetMusic"),
        switch_row("Sound", "SOUND", -156, "SetSound"),
        sensitivity_row(-236),
        label("Hint", "How far a drag or the mouse turns the view in a mission.", SMALL_SIZE, (0.5, 0),
              (0.5, 0), (0, 96), (520, 24), MUTED),
        button("Close", "CLOSE", (0.5, 0), (0, 48), (200, 56), options("ClosePanel")),
    ]
    box = panel("Panel", "OPTIONS", (600, 440), body)
    box["components"][1]["color"] = PANEL_SOLID  # opaque: the home page's buttons must not show through
    portrait(box, 1.8)
    return node("Options", [fill(), manager], [
        node("Options Panel", [fill()], [cover(), box], active=False),
    ], id="options")


# --- the switch pictures ----------------------------------------------------------------------

def hex_rgb(color):
    return tuple(int(color[i:i + 2], 16) for i in (1, 3, 5))


def toggle_pixels(on):
    """A rounded track with its knob at the right (on, amber) or the left (off, dim)."""
    w, h = TOGGLE_PIXELS
    track = hex_rgb(BUTTON_HOT) if on else hex_rgb("#3a2c22")
    knob = hex_rgb(CREAM) if on else hex_rgb(MUTED)
    r = h / 2 - 2
    knob_x = w - h / 2 if on else h / 2
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            cx = min(max(x + 0.5, h / 2), w - h / 2)
            inside_track = (x + 0.5 - cx) ** 2 + (y + 0.5 - h / 2) ** 2 <= r * r
            inside_knob = (x + 0.5 - knob_x) ** 2 + (y + 0.5 - h / 2) ** 2 <= (r - 5) ** 2
            color = knob if inside_knob else track
            row.extend(color + ((255,) if inside_track else (0,)))
        rows.append(row)
    return rows


def write_pictures():
    sys.path.insert(0, os.path.join(ROOT, "scripts", "world"))
    from png import write_png
    os.makedirs(os.path.join(ROOT, "assets", "textures", "menu"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "assets", "sprites", "menu"), exist_ok=True)
    for name, on in (("toggle_on", True), ("toggle_off", False)):
        texture = "textures/menu/%s.png" % name
        write_png(os.path.join(ROOT, "assets", texture), TOGGLE_PIXELS[0], TOGGLE_PIXELS[1], toggle_pixels(on), 4)
        with open(os.path.join(ROOT, "assets", "sprites", "menu", name + ".json"), "w") as out:
            json.dump({"texture": texture, "rect": [0, 0, TOGGLE_PIXELS[0], TOGGLE_PIXELS[1]]}, out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    write_pictures()

#!/usr/bin/env python3
"""The menu's 3D backdrop and the rifle showcase.

backdrop() gives the world entities listed at the menu scene's root: the menu camera (it
rides the page container through BackdropParallax, so the world travels with the pages),
the dusk over Harrow Valley (its sky, sun, terrain and fog, drawn only: no colliders and no
navigation mesh, so the menu loads light) and the showcase rifle, which waits one page up,
in view when the store page is. showcase_controls() gives the store page's two button rows
that switch the rifle between its configurations and colours (UI_hornetRifle).

The rifle is the Stalker R7 of the player rig (assets/prefabs/player/player_rig.json) with its
parts grouped for HornetRifleController and a laser added. Run this file to rewrite the
button template (assets/prefabs/menu/showcase_button.json) and the colour variants
(assets/materials/weapons/showcase/).
"""
import json
import math
import os

from widgets import BUTTON, CREAM, SMALL_SIZE, button, label, node, portrait, rect

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

BUTTON_TEMPLATE = "prefabs/menu/showcase_button.json"
RIFLE = "stalker_r7"
CAMERA_AT = [4.0, 16.0, 63.4]
CAMERA_PITCH = 1.0
CAMERA_YAW = 22.0                # a turn to the left, toward the sun
PAGE_RIGHT = [14.0, 0.0, -6.0]   # the levels page: along the ridge
PAGE_UP = [0.0, 4.0, 0.0]        # the store page: up to the rifle
RIFLE_DISTANCE = 2.8             # far enough that the whole rifle shows in portrait too
RIFLE_LIFT = 0.4                 # above the view's centre, clear of the buttons below it
RIFLE_SCALE = 1.2
RIFLE_CENTRE = 0.3               # the model's middle lies this far toward its muzzle from its origin
RIFLE_YAW = CAMERA_YAW + 90      # broadside to the camera, so its parts line up as one rifle
STAND_UNDER = [0.0, -0.085, 0.22]  # where the stand's cradle meets the stock, in the rifle's space
STAND_HEIGHT = 2.3               # past the bottom of the store's view, short of the top of home's

SUN_AT = [-327.379, 67.871, -219.583]
# The sun's bright disc, then its glow and halo: see-through shells, each wider and fainter.
SUN_LAYERS = [("Sun Disc", "sun_disc", 26), ("Sun Glow", "sun_glow", 46), ("Sun Halo", "sun_halo", 84)]

COLOURS = [("rifle_desert", "Rifle_Desert", "#9c8560"), ("rifle_gunmetal", "Rifle_Gunmetal", "#2b2f35"), ("rifle_olive", "Rifle_Olive", "#4a5236"),
           ("rifle_arctic", "Rifle_Arctic", "#c9ccd0"),
           ("rifle_walnut", "Rifle_Walnut", "#5a3620")]

PARTS = {
    "optical": ["Scope Tube", "Objective", "Lens", "Eyepiece", "Turret", "Windage", "Mount Front", "Mount Rear"],
    "pod": ["Bipod Left", "Bipod Right"],
    "butt_stock": ["Stock", "Cheek Rest", "Butt Pad"],
    "magazine": ["Magazine"],
    "sniper_barrel": ["Barrel", "Muzzle Brake"],
}
GROUP_NAMES = {"optical": "Optical", "pod": "Pod", "laser": "Laser", "butt_stock": "Butt Stock",
               "magazine": "Magazine", "sniper_barrel": "Sniper Barrel"}

# name, then optical, pod, laser, butt_stock, magazine, sniper_barrel, and the barrel's z.
CONFIGS = [
    ("Sniper", True, True, False, True, True, True, 0.0),
    ("Marksman", True, False, True, True, True, True, 0.0),
    ("Scout", False, False, True, True, True, True, 0.22),
    ("Stripped", False, False, False, False, True, True, 0.22),
]


# --- the rifle --------------------------------------------------------------------------------

def rig_rifle_parts():
    """The model parts of the rig's rifle, by name, drawn for any camera (no first-person layer)."""
    with open(os.path.join(ROOT, "assets", "prefabs", "player", "player_rig.json")) as f:
        rig = json.load(f)

    def find(entity):
        if entity.get("name") == RIFLE:
            return entity
        for child in entity.get("children", []):
            found = find(child)
            if found:
                return found
        return None

    rifle = find(rig.get("root", rig))
    model = next(c for c in rifle["children"] if c["name"] == "Model")
    parts = {}
    for part in model["children"]:
        part = dict(part)
        part.pop("layer", None)
        parts[part["name"]] = part
    return parts


def laser():
    return [node("Laser Box", [{"type": "MeshRenderer", "mesh": "box", "size": [0.03, 0.03, 0.09],
                                "materials": ["materials/weapons/gunmetal.json"]}], position=[0, -0.06, -0.36]),
            node("Laser Lens", [{"type": "MeshRenderer", "mesh": "sphere", "size": [0.016, 0.016, 0.016],
                                 "segments": 8, "materials": ["materials/weapons/tracer.json"]}],
                 position=[0, -0.06, -0.408])]


def rifle_model():
    parts = rig_rifle_parts()
    grouped = {name for names in PARTS.values() for name in names}
    body = [part for name, part in parts.items() if name not in grouped]
    groups = [node(GROUP_NAMES[key], [], [parts[name] for name in names if name in parts])
              for key, names in PARTS.items()]
    groups.insert(2, node(GROUP_NAMES["laser"], [], laser()))
    controller = {"type": "HornetRifleController",
                  "m_parts": {key: {"ref": "showcaseRifle/Model/" + name} for key, name in GROUP_NAMES.items()},
                  "m_configs": [{"name": c[0], "optical": c[1], "pod": c[2], "laser": c[3], "butt_stock": c[4],
                                 "magazine": c[5], "sniper_barrel": c[6], "sniper_barrel_pos": c[7]}
                                for c in CONFIGS],
                  "m_materials": ["materials/weapons/showcase/%s.json" % file for file, _, _ in COLOURS]}
    return node("Showcase Rifle", [controller], [node("Model", [], body + groups)], id="showcaseRifle",
                position=rifle_place(), rotation=[0, RIFLE_YAW, 0], scale=[RIFLE_SCALE] * 3)


def on_rifle(local):
    """A point given in the rifle's own space (its length along z, the butt at +z), in the world."""
    yaw = math.radians(RIFLE_YAW)
    x, y, z = (c * RIFLE_SCALE for c in local)
    at = rifle_place()
    return [round(at[0] + x * math.cos(yaw) + z * math.sin(yaw), 3), round(at[1] + y, 3),
            round(at[2] - x * math.sin(yaw) + z * math.cos(yaw), 3)]


def rifle_stand():
    """A post rising from below the view to a cradle under the stock: the rifle rests on it."""
    top = STAND_UNDER[1]
    return node("Rifle Stand", [], [
        node("Cradle", [{"type": "MeshRenderer", "mesh": "box", "size": [0.14, 0.04, 0.09],
                         "materials": ["materials/weapons/walnut.json"]}],
             position=on_rifle([0, top - 0.02, STAND_UNDER[2]]), rotation=[0, RIFLE_YAW, 0]),
        node("Post", [{"type": "MeshRenderer", "mesh": "box", "size": [0.05, STAND_HEIGHT, 0.05],
                       "materials": ["materials/weapons/gunmetal.json"]}],
             position=on_rifle([0, top - 0.04 - STAND_HEIGHT / 2 / RIFLE_SCALE, STAND_UNDER[2]]),
             rotation=[0, RIFLE_YAW, 0]),
    ])


def rifle_place():
    """In front of the camera once it has risen one page, broadside to it."""
    yaw = math.radians(CAMERA_YAW)
    forward = (-math.sin(yaw), 0.0, -math.cos(yaw))
    right = (math.cos(yaw), 0.0, -math.sin(yaw))
    eye = [c + u for c, u in zip(CAMERA_AT, PAGE_UP)]
    ahead = [e + f * RIFLE_DISTANCE + r * RIFLE_CENTRE * RIFLE_SCALE for e, f, r in zip(eye, forward, right)]
    return [round(ahead[0], 3), round(ahead[1] + RIFLE_LIFT, 3), round(ahead[2], 3)]


# --- the dusk ---------------------------------------------------------------------------------

def camera():
    return node("Main Camera", [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 1200,
                                 "backgroundColor": "#120d1b"},
                                {"type": "BackdropParallax", "pages": {"ref": "menuContainer"},
                                 "perPageRight": PAGE_RIGHT, "perPageUp": PAGE_UP}],
                id="camera", tag="MainCamera", position=CAMERA_AT, rotation=[CAMERA_PITCH, CAMERA_YAW, 0])


def dusk():
    return node("Dusk", [], [
        node("Sun", [{"type": "Light", "lightType": "directional", "color": "#ffb87a", "intensity": 1.35}],
             position=[0, 60, 0], rotation=[-9.77, -123.85, 0]),
        node("Render Settings", [{"type": "RenderSettings", "ambientColor": "#7c6872", "fogMode": "linear",
                                  "fogColor": "#c08a6c", "fogStart": 105, "fogEnd": 360}]),
        node("Dome", [{"type": "MeshRenderer", "mesh": "sphere", "size": [1, 1, 1], "segments": 24,
                       "materials": ["materials/world/map0_sky.json"]}], scale=[840, 840, 840]),
        *[node(name, [{"type": "MeshRenderer", "mesh": "sphere", "size": [1, 1, 1], "segments": 24,
                       "materials": ["materials/world/%s.json" % look]}], position=SUN_AT, scale=[size] * 3)
          for name, look, size in SUN_LAYERS],
        node("Valley", [{"type": "MeshRenderer", "mesh": "terrain", "size": [400.0, 44.0, 400.0], "segments": 97,
                         "heightmap": "textures/world/map0_height.png",
                         "materials": ["materials/world/map0_ground.json"]}]),
    ])


def rifle_light():
    """A warm lamp beside the store's view: the scene's one sun is behind the rifle."""
    at = rifle_place()
    return node("Rifle Light", [{"type": "Light", "lightType": "point", "color": "#ffe2c4", "intensity": 2.0,
                                 "range": 8}], position=[at[0] + 0.6, at[1] + 1.2, at[2] + 2.2])


def backdrop():
    return [camera(), dusk(), rifle_model(), rifle_stand(), rifle_light()]


# --- the store page's controls -------------------------------------------------------------------

def choice_row(name, caption, y, configurations):
    row = node("Buttons", [rect((0, 0.5), (1, 0.5), (80, 0), (-80, 48), (0, 0.5)),
                           {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleLeft",
                            "childForceExpandWidth": False, "childForceExpandHeight": False},
                           {"type": "UI_hornetRifle", "m_HornetCtrl": {"ref": "showcaseRifle"},
                            "m_buttonRef": BUTTON_TEMPLATE, "m_config": configurations}])
    return node(name, [rect((0, 0), (1, 0), (0, y), (0, 52), (0.5, 0))], [
        label("Caption", caption, SMALL_SIZE, (0, 0.5), (0, 0.5), (0, 0), (70, 40), CREAM, "MiddleLeft", (0, 0.5)),
        row,
    ])


def showcase_controls():
    controls = node("Showcase", [rect((0.5, 0), (0.5, 0), (0, 92), (760, 128), (0.5, 0))], [
        choice_row("Configurations", "BUILD", 66, True),
        choice_row("Colours", "FINISH", 8, False),
    ])
    # Portrait: grown, but kept inside the store's counters (1200 units wide) that cover it.
    return portrait(controls, 1.55, anchoredPosition=[0, 260])


# --- generated assets ---------------------------------------------------------------------------

def button_template():
    return button("Choice", "", (0, 0.5), (0, 0), (128, 44), caption_size=SMALL_SIZE + 2, color=BUTTON,
                  caption_color=CREAM, active=False)


def write(relative, doc):
    path = os.path.join(ROOT, "assets", relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(doc, out, indent=1)
        out.write("\n")


def main():
    write(BUTTON_TEMPLATE, button_template())
    for file, name, color in COLOURS:
        write("materials/weapons/showcase/%s.json" % file, {"name": name, "shader": "lit", "color": color})


if __name__ == "__main__":
    main()

"""Cinder Refinery: a fuel plant on burnt ground at dusk, flares burning, the sniper on a scaffold
platform above the south gate."""

import math

from environment import ambience, ground, render_settings, sky, sun, vantage_marker
from looks import glow, lit
from noise import fractal
from parts import box, cone, cylinder, group, node, sphere
from props import crates, fence, lamp_post, rock, scatter, seeded, vehicle
from levels import Site
from terrain import Terrain, smoothstep

NAME = "map2"
SUN = (-0.85, 0.1, -0.52)
TOWER = (0.0, 62.0)
TOWER_DECK = 12.0
SKY = {"horizon": (214, 120, 70), "low": (150, 70, 60), "zenith": (40, 30, 52), "sun_glow": (255, 150, 70),
       "sun_azimuth_u": 0.663, "ground": (150, 90, 64)}

NUMBER = 2
CATALOGUE = "cinder_refinery"
WALK_REGION = (-60, -62, 60, 50)
LOOK_AT_Z = -10
HUMAN_KINDS = ["human_worker"]
ZOMBIE_KINDS = ["zombie_worker", "zombie_walker"]
BOSS_LEVELS = {5}
ANIMAL_KINDS = ["boar", "wolf"]
ANIMAL_SHARE = 0.2

MATERIALS = {
    "map2_ground": lit("#4a4038", "ground", (36, 36)),
    "asphalt": lit("#2e2c2c", "ground", (2, 2)),
    "tank_white": lit("#b8b2a6", "patches", (2, 1)),
    "tank_rust": lit("#8a5a3a", "patches", (2, 1)),
    "pipe_grey": lit("#7c7e80", "grain"),
    "pipe_yellow": lit("#b08a2a", "grain"),
    "stack_red": lit("#8e2e24", "grain"),
    "stack_white": lit("#c8c4ba", "grain"),
    "steel": lit("#55585c", "grain"),
    "container_red": lit("#8a3026", "planks"),
    "container_blue": lit("#2e4e72", "planks"),
    "container_green": lit("#3e5e3a", "planks"),
    "container_orange": lit("#b0602a", "planks"),
    "concrete": lit("#8a857c", "patches"),
    "soot": lit("#262220", "ground"),
    "flame": glow("#ffb040"),
    "flame_core": glow("#fff0b0"),
    "hazard": lit("#c0a030", "grain"),
    "helipad": lit("#3a3a3c", "grain"),
    "helipad_mark": glow("#d8d4c8"),
}


def height(x, z):
    r = math.hypot(x, z + 5)
    base = 3.0 + 0.3 * (fractal(x / 30 + 1.3, z / 30 + 8.1, 55) - 0.5)
    hills = smoothstep(80, 180, r) * (10 + 20 * fractal(x / 60, z / 60, 33, 3))
    return base + hills


def build_terrain():
    return Terrain(400.0, 97, 40.0, height)


def tank(name, x, z, g, diameter, tall, material):
    y = g(x, z)
    return group(name, (x, y, z), 0, [
        cylinder("Shell", material, (0, tall / 2, 0), (diameter, tall, diameter), segments=20),
        sphere("Roof", material, (0, tall, 0), (diameter, diameter * 0.25, diameter), collide=False, obstacle=False,
               segments=20),
        box("Stair", "steel", (diameter / 2 + 0.3, tall / 2, 0), (0.6, tall, 1.0), rotation=(0, 0, 8),
            collide=False, obstacle=False),
        cylinder("Band", "pipe_yellow", (0, tall * 0.8, 0), (diameter * 1.01, 0.4, diameter * 1.01), collide=False,
                 obstacle=False, segments=20),
    ])


def pipe_run(name, start, end, y, g, diameter=0.7, material="pipe_grey", support_every=7.0, pipes=2):
    (x0, z0), (x1, z1) = start, end
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(-(z1 - z0), x1 - x0))
    mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
    ground_y = g(mx, mz)
    parts = []
    for p in range(pipes):
        off = (p - (pipes - 1) / 2) * (diameter + 0.3)
        ox, oz = -math.sin(math.radians(yaw)) * 0, off
        parts.append(cylinder("Pipe", material, (0, y + p * 0.05, off), (diameter, length, diameter),
                              rotation=(0, 0, 90), collide=True, obstacle=False, segments=10))
    n = max(1, int(length / support_every))
    for k in range(n + 1):
        lx = -length / 2 + length * k / n
        parts.append(box("Support", "steel", (lx, (y - diameter / 2) / 2, 0), (0.3, y - diameter / 2, pipes * 1.1),
                         obstacle=True))
    return group(name, (mx, ground_y, mz), yaw, parts)


def stack(name, x, z, g, tall, diameter, smoke=True):
    y = g(x, z)
    parts = [cylinder("Stack", "stack_white", (0, tall / 2, 0), (diameter, tall, diameter), segments=14)]
    for k in range(3):
        parts.append(cylinder("Band", "stack_red", (0, tall - 1.2 - k * 4.5, 0), (diameter * 1.02, 1.6,
                                                                                 diameter * 1.02),
                              collide=False, obstacle=False, segments=14))
    if smoke:
        parts.append(node("Smoke", (0, tall + 0.5, 0), components=[{
            "type": "ParticleSystem", "looping": True, "duration": 6, "maxParticles": 36, "rateOverTime": 5,
            "shape": {"type": "cone", "radius": diameter * 0.3, "angle": 12}, "startLifetime": [5, 7],
            "startSpeed": [1.5, 2.5], "startSize": [2.0, 3.0], "startColor": {"min": "#3a343080",
                                                                               "max": "#5a524ab0"},
            "gravityModifier": -0.02, "sizeOverLifetime": [[0, 0.6], [1, 3.0]],
            "colorOverLifetime": [[0, "#ffffffc0"], [1, "#ffffff00"]], "seed": 3}]))
    return group(name, (x, y, z), 0, parts)


def flare(name, x, z, g, tall):
    y = g(x, z)
    return group(name, (x, y, z), 0, [
        cylinder("Mast", "steel", (0, tall / 2, 0), (0.8, tall, 0.8), segments=10),
        cone("Flame", "flame", (0, tall + 1.6, 0), (1.6, 3.4, 1.6), collide=False, obstacle=False, segments=10),
        cone("Flame Core", "flame_core", (0, tall + 1.0, 0), (0.8, 1.8, 0.8), collide=False, obstacle=False,
             segments=10),
        node("Fire", (0, tall + 0.6, 0), components=[
            {"type": "ParticleSystem", "looping": True, "duration": 2, "maxParticles": 40, "rateOverTime": 18,
             "shape": {"type": "cone", "radius": 0.4, "angle": 10}, "startLifetime": [0.6, 1.1],
             "startSpeed": [2.5, 4.0], "startSize": [0.9, 1.6], "startColor": {"min": "#ff7a20c0",
                                                                              "max": "#ffd060ff"},
             "sizeOverLifetime": [[0, 1], [1, 0.3]], "colorOverLifetime": [[0, "#ffffffff"], [1, "#ffffff00"]],
             "additive": True, "seed": 9},
            {"type": "Light", "lightType": "point", "color": "#ff9a40", "intensity": 2.2, "range": 30}]),
    ])


def container(name, x, z, g, yaw, material, stacked=None):
    y = g(x, z)
    parts = [box("Box", material, (0, 1.3, 0), (2.44, 2.6, 6.1))]
    if stacked:
        parts.append(box("Box Top", stacked, (0, 3.9, 0), (2.44, 2.6, 6.1), obstacle=False))
    parts.append(box("Doors", "steel", (0, 1.3, 3.07), (2.3, 2.4, 0.04), collide=False, obstacle=False))
    return group(name, (x, y, z), yaw, parts)


def catwalk(name, x, z, g, yaw, length, y_up):
    y = g(x, z)
    parts = [box("Walk", "steel", (0, y_up, 0), (length, 0.12, 1.4), obstacle=False),
             box("Rail", "hazard", (0, y_up + 1.0, 0.7), (length, 0.08, 0.08), collide=False, obstacle=False),
             box("Rail", "hazard", (0, y_up + 1.0, -0.7), (length, 0.08, 0.08), collide=False, obstacle=False)]
    for k in range(int(length // 6) + 1):
        lx = -length / 2 + k * 6
        parts.append(box("Leg", "steel", (lx, y_up / 2, 0), (0.25, y_up, 0.25), obstacle=True))
    return group(name, (x, y, z), yaw, parts)


def control_room(g, x, z, rng):
    y = g(x, z)
    parts = [box("Block", "concrete", (0, 3, 0), (14, 6, 9)),
             box("Roof", "steel", (0, 6.1, 0), (14.4, 0.25, 9.4), collide=False, obstacle=False),
             box("AC Unit", "steel", (3, 6.8, 1), (2.2, 1.2, 1.6), collide=False, obstacle=False)]
    for i in range(6):
        mat = "window_lit" if rng.random() < 0.5 else "window_dark"
        parts.append(box("Window", mat, (-5.5 + i * 2.2, 3.8, 4.53), (1.6, 1.2, 0.06), collide=False,
                         obstacle=False))
    parts.append(box("Door", "steel", (5.5, 1.1, 4.53), (1.2, 2.2, 0.06), collide=False, obstacle=False))
    return group("Control Room", (x, y, z), 0, parts)


def scaffold_platform(g, x, z, deck):
    """A steel scaffold over the south gate: the sniper's deck, open to the north."""
    y = g(x, z)
    parts = []
    for lx in (-2.2, 2.2):
        for lz in (-1.6, 2.4):
            parts.append(box("Leg", "steel", (lx, deck / 2, lz), (0.3, deck, 0.3), obstacle=True))
    for k in range(1, 4):
        parts.append(box("Brace", "steel", (0, deck * k / 4, 2.4), (4.6, 0.14, 0.14), collide=False, obstacle=False))
        parts.append(box("Brace", "steel", (-2.2, deck * k / 4, 0.4), (0.14, 0.14, 4.2), collide=False,
                         obstacle=False))
        parts.append(box("Brace", "steel", (2.2, deck * k / 4, 0.4), (0.14, 0.14, 4.2), collide=False,
                         obstacle=False))
    parts.append(box("Deck", "steel", (0, deck - 0.1, 0.6), (5.0, 0.2, 4.4), obstacle=False))
    parts.append(box("Rail", "hazard", (0, deck + 1.0, 2.8), (5.0, 0.08, 0.08), collide=False, obstacle=False))
    for side in (-1, 1):
        parts.append(box("Rail", "hazard", (side * 2.5, deck + 1.0, 0.6), (0.08, 0.08, 4.4), collide=False,
                         obstacle=False))
    parts.append(box("Ladder", "steel", (2.8, deck / 2, 1.8), (0.08, deck, 0.6), collide=False, obstacle=False))
    return group("Gate Scaffold", (x, y, z), 0, parts)


def build(terrain, assets):
    g = terrain.height
    rng = seeded(23)
    children = [
        sun(SUN, "#ff9a5a", 1.05),
        render_settings("#6a5252", "#8a5a46", 90, 320),
        sky(NAME, SUN, "sun_disc"),
        ground(terrain, NAME, "map2_ground", WALK_REGION),
    ]
    props = []
    # Plant roads: the gate road north and a service road east-west.
    for k in range(18):
        z = -62 + k * 7
        props.append(box("Gate Road", "asphalt", (0, g(0, z) - 0.08, z), (9, 0.22, 7.2), collide=False,
                         obstacle=False))
    for k in range(12):
        x = -42 + k * 7
        props.append(box("Service Road", "asphalt", (x, g(x, -10) - 0.07, -10), (7.2, 0.22, 8), collide=False,
                         obstacle=False))
    # Scorched patches on the ground.
    for k, (x, z) in enumerate(scatter(rng, 14, (-55, -55, 55, 40), [(0, 60, 10)], 8)):
        props.append(cylinder(f"Scorch {k}", "soot", (x, g(x, z) - 0.02, z), (rng.uniform(5, 11), 0.08,
                                                                               rng.uniform(5, 11)),
                              collide=False, obstacle=False, segments=12))
    # Tank farm to the north-west and north-east.
    for k, (x, z, d, h, m) in enumerate([(-34, -38, 14, 11, "tank_white"), (-16, -46, 12, 9, "tank_rust"),
                                         (-38, -16, 10, 8, "tank_white"), (30, -42, 15, 12, "tank_white"),
                                         (46, -24, 11, 9, "tank_rust")]):
        props.append(tank(f"Tank {k}", x, z, g, d, h, m))
    # Pipe racks between the tanks and the units.
    props.append(pipe_run("Pipe Rack West", (-44, -2), (-8, -2), 3.2, g, pipes=3))
    props.append(pipe_run("Pipe Rack North", (-6, -30), (22, -30), 4.0, g, material="pipe_yellow"))
    props.append(pipe_run("Pipeline East", (8, 14), (52, 6), 1.2, g, diameter=1.0, pipes=1))
    props.append(catwalk("Catwalk North", 8, -34, g, 0, 26, 5.5))
    props.append(catwalk("Catwalk West", -26, -27, g, 90, 16, 6.5))
    # Cracking unit: a cluster of columns with a lit platform.
    ux, uz = 18, -18
    uy = g(ux, uz)
    props.append(group("Cracking Unit", (ux, uy, uz), 0, [
        cylinder("Column A", "stack_white", (0, 9, 0), (3.2, 18, 3.2), segments=16),
        cylinder("Column B", "pipe_grey", (5, 7, 1), (2.4, 14, 2.4), segments=16),
        cylinder("Column C", "pipe_grey", (-3.5, 6, 3), (2.0, 12, 2.0), segments=16),
        box("Deck", "steel", (1, 8, 1), (11, 0.2, 6), collide=False, obstacle=False),
        box("Deck Rail", "hazard", (1, 9, 4), (11, 0.08, 0.08), collide=False, obstacle=False),
        box("Frame", "steel", (1, 4, 1), (11, 8, 6), collide=False, obstacle=True),
    ]))
    props.append(stack("Chimney East", 36, -4, g, 26, 2.4))
    props.append(stack("Chimney West", -48, -40, g, 30, 2.8))
    props.append(flare("Flare Stack", 8, -58, g, 22))
    props.append(flare("Ground Flare", -22, -58, g, 8))
    props.append(control_room(g, -22, 14, rng))
    # Containers stacked by the gate road.
    palette = ["container_red", "container_blue", "container_green", "container_orange"]
    for k, (x, z, yaw) in enumerate([(30, 32, 90), (27, 25, 90), (38, 12, 0), (-26, 32, 90), (-30, 25, 85),
                                     (-44, 8, 15), (-38, 38, 0), (46, 36, 90)]):
        props.append(container(f"Container {k}", x, z, g, yaw, rng.choice(palette),
                               rng.choice(palette) if k % 3 == 0 else None))
    # Helipad on the east apron.
    hx, hz = 42, 24
    props.append(group("Helipad", (hx, g(hx, hz), hz), 0, [
        cylinder("Pad", "helipad", (0, 0.1, 0), (14, 0.2, 14), collide=False, obstacle=False, segments=20),
        box("H Left", "helipad_mark", (-1.8, 0.22, 0), (0.8, 0.04, 5), collide=False, obstacle=False),
        box("H Right", "helipad_mark", (1.8, 0.22, 0), (0.8, 0.04, 5), collide=False, obstacle=False),
        box("H Bar", "helipad_mark", (0, 0.22, 0), (3.0, 0.04, 0.8), collide=False, obstacle=False),
    ]))
    # The perimeter fence with Gate Seven on the gate road.
    props.append(fence("Fence West", (-56, 44), (-6, 44), g, post_every=3, material="steel", height=2.4))
    props.append(fence("Fence East", (6, 44), (56, 44), g, post_every=3, material="steel", height=2.4))
    props.append(box("Gate Sign", "hazard", (0, g(0, 44) + 4.0, 44), (10, 0.6, 0.15), collide=False,
                     obstacle=False))
    for side in (-1, 1):
        props.append(box("Gate Post", "concrete", (side * 5.5, g(side * 5.5, 44) + 2.15, 44), (0.6, 4.3, 0.6)))
    for k, (x, z) in enumerate([(-5, 40), (5, 4), (-30, -4), (24, -2), (-5, -40)]):
        props.append(lamp_post(f"Yard Lamp {k}", (x, g(x, z), z), light=k in (1, 3), color="#ffb060", height=6))
    props.append(vehicle("Fire Truck", (-6, g(-6, -22), -22), 80, "stack_red", length=7.0))
    props.append(vehicle("Tanker", (-40, g(-40, 22), 22), 10, "tank_white", length=8.5))
    props.append(crates("Drums", (26, g(26, 8), 8), 30, rng, 4, "pipe_yellow"))
    props.append(crates("Pallets", (-8, g(-8, 12), 12), -20, rng, 3))
    for k, (x, z) in enumerate(scatter(rng, 40, (-190, -190, 190, 190), [(0, -5, 66)], 9)):
        props.append(rock(f"Slag {k}", (x, g(x, z), z), rng, rng.uniform(1.8, 4.0), "soot"))
    props.append(scaffold_platform(g, TOWER[0] + 7.5, TOWER[1] + 1.0, TOWER_DECK))
    children.append(group("Props", children=props))
    children.append(vantage(terrain))
    children.append(ambience([
        ("Plant Hum", "ambient_refinery_hum", (18, 6, -18), 0.5, True),
        ("Flare Roar", "ambient_fire", (8, 24, -58), 0.6, True),
        ("Wind", "ambient_wind", (0, 10, 0), 0.3, False),
    ]))
    return node("Cinder Refinery", children=children)


def vantage_position(terrain):
    tx, tz = TOWER
    return (tx + 7.5, terrain.height(tx + 7.5, tz + 1.0) + TOWER_DECK, tz + 1.4)


def vantage(terrain):
    return vantage_marker(vantage_position(terrain), (0, 2, -10))


def level_sites(index):
    return [
        [Site("Crew Chief", (-18, 20))],
        [Site("Pipe Fitter", (14, 17), [(14, 17), (26, 15), (38, 13)])],
        [Site("Engineer Ames", (-24, 20)), Site("Engineer Ruiz", (-16, 21))],
        [Site("Fire Crew", (14, -10)), Site("Hose Man", (22, -9))],
        [Site("Pad Marshal", (38, 22), [(38, 22), (44, 20), (46, 26)]), Site("Survivor", (40, 28)),
         Site("Medic", (34, 26))],
        [Site("Pilot", (38, 20)), Site("Survivor", (44, 26)), Site("Crew Chief", (40, 16))],
    ][index]

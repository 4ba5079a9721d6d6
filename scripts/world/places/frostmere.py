"""Frostmere: a snowbound small town at dusk, the sniper in the town-hall clock tower at the south end
of Main Street."""

import math

from environment import ambience, ground, render_settings, sky, sun, vantage_marker
from looks import glow, lit
from noise import fractal
from parts import box, cone, cylinder, group, node, sphere
from props import crates, fence, house, lamp_post, pine, rock, scatter, seeded, shed, vehicle
from levels import Site
from terrain import Terrain, bump, smoothstep

NAME = "map1"
SUN = (-0.78, 0.12, -0.62)
TOWER = (0.0, 40.0)
TOWER_DECK = 16.0
LAKE = (56.0, -8.0)
LAKE_RADII = (22.0, 17.0)
LAKE_LEVEL = 2.7
SKY = {"horizon": (176, 150, 168), "low": (120, 112, 150), "zenith": (34, 40, 78), "sun_glow": (255, 170, 130),
       "sun_azimuth_u": 0.606, "ground": (150, 142, 160)}

NUMBER = 1
CATALOGUE = "frostmere"
WALK_REGION = (-60, -62, 80, 30)
LOOK_AT_Z = -15
HUMAN_KINDS = ["human_townsperson"]
ZOMBIE_KINDS = ["zombie_townsfolk", "zombie_walker"]
BOSS_LEVELS = set()
ANIMAL_KINDS = ["wolf"]
ANIMAL_SHARE = 0.25

MATERIALS = {
    "map1_ground": lit("#dfe4ee", "ground", (40, 40)),
    "snow": lit("#eef1f6", "patches"),
    "snow_road": lit("#a7a4a8", "ground", (1, 6)),
    "ice": lit("#9fb6c8", "patches", (4, 4)),
    "house_blue": lit("#5b6f86", "planks"),
    "house_green": lit("#556b58", "planks"),
    "house_cream": lit("#cbbf9f", "planks"),
    "house_red": lit("#84403a", "planks"),
    "church_stone": lit("#9a948a", "patches"),
    "spire_slate": lit("#3c4250", "grain"),
    "pine_snowy": lit("#2c4236", "patches"),
    "awning": lit("#7a2e2e", "grain"),
    "rink_board": lit("#d8d8d0", "grain"),
    "grave": lit("#8a8a86", "grain"),
    "ferry_hull": lit("#2e3a4a", "grain"),
    "ferry_cabin": lit("#d0ccc0", "planks"),
    "station_concrete": lit("#8a8884", "patches"),
    "clock_face": glow("#f3e3b0"),
}


def height(x, z):
    r = math.hypot(x, z + 5)
    base = 3.0 + 0.6 * (fractal(x / 40 + 5.3, z / 40 + 2.1, 12) - 0.5)
    hills = smoothstep(72, 175, r) * (16 + 24 * fractal(x / 65, z / 65, 91, 3))
    # The lake is frozen flat; its shore eases back into the ground.
    d = math.hypot((x - LAKE[0]) / LAKE_RADII[0], (z - LAKE[1]) / LAKE_RADII[1])
    shore = 1.0 - smoothstep(0.95, 1.35, d)
    return (base + hills) * (1 - shore) + LAKE_LEVEL * shore


def build_terrain():
    return Terrain(400.0, 97, 48.0, height)


def street_houses(g, rng):
    palettes = ["house_blue", "house_green", "house_cream", "house_red"]
    out = []
    lots = [(-16, -28, 90), (-16, -12, 90), (-16, 4, 90), (-17, 22, 90), (16, -28, -90), (16, -12, -90),
            (16, 6, -90), (17, 24, -90), (-33, 8, 100), (-36, 26, 95), (30, 24, -80), (-30, -48, 80)]
    for k, (x, z, yaw) in enumerate(lots):
        w, d, h = rng.uniform(7, 9), rng.uniform(7, 9), rng.choice([3.2, 3.4, 5.8])
        out.append(house(f"House {k}", (x, g(x, z), z), yaw, w, d, h, rng.choice(palettes), "spire_slate", rng,
                         rise=rng.uniform(2.2, 3.0), snow_roof="snow"))
    return out


def church(g, x, z):
    y = g(x, z)
    parts = [box("Nave", "church_stone", (0, 4, 0), (10, 8, 18))]
    from props import gable_roof
    parts += gable_roof("Roof", "spire_slate", 10, 18, 4.0, 8)
    parts += gable_roof("Snow", "snow", 10.2, 18.1, 4.12, 8.14, collide=False, gable=False)
    parts.append(box("Tower", "church_stone", (0, 7.5, 10.5), (4.4, 15, 4.4)))
    parts.append(cone("Spire", "spire_slate", (0, 19.5, 10.5), (4.8, 9, 4.8), rotation=(0, 45, 0), segments=4))
    parts.append(cone("Spire Snow", "snow", (0, 16.3, 10.5), (5.0, 2.6, 5.0), rotation=(0, 45, 0), segments=4,
                      collide=False, obstacle=False))
    parts.append(box("Belfry", "window_dark", (0, 13, 12.75), (1.6, 2.4, 0.1), collide=False, obstacle=False))
    parts.append(box("Door", "wood_dark", (0, 1.6, 12.75), (1.8, 3.2, 0.1), collide=False, obstacle=False))
    for i in range(4):
        for side in (-1, 1):
            parts.append(box("Stained Glass", "window_lit", (side * 5.03, 4.5, -6 + i * 4), (0.08, 3.0, 1.2),
                             collide=False, obstacle=False))
    return group("Chapel", (x, y, z), 0, parts)


def graveyard(g, rng, x0, z0):
    out = []
    for i in range(4):
        for j in range(3):
            x, z = x0 + i * 2.4 + rng.uniform(-0.3, 0.3), z0 + j * 2.8
            out.append(box("Gravestone", "grave", (x, g(x, z) + 0.5, z), (0.7, 1.0, 0.2),
                           rotation=(rng.uniform(-6, 6), rng.uniform(-10, 10), 0), obstacle=False))
    out.append(fence("Graveyard Fence", (x0 - 2, z0 - 2), (x0 + 10, z0 - 2), g, material="metal_dark", height=1.0))
    return out


def clock_tower(g, x, z, deck):
    """The town hall and its clock tower: the sniper's deck sits under the clock roof."""
    y = g(x, z)
    parts = [box("Hall", "house_cream", (0, 3.5, 4), (14, 7, 8)),
             box("Tower", "church_stone", (0, deck / 2, 0), (4.6, deck, 4.6)),
             box("Deck", "wood", (0, deck - 0.1, 0.2), (5.4, 0.2, 4.2), obstacle=False),
             box("Parapet Back", "church_stone", (0, deck + 0.5, 2.5), (5.4, 1.0, 0.4), collide=False,
                 obstacle=False)]
    for side in (-1, 1):
        parts.append(box("Parapet", "church_stone", (side * 2.6, deck + 0.5, 0.8), (0.3, 1.0, 3.0),
                         collide=False, obstacle=False))
        parts.append(box("Column", "church_stone", (side * 2.5, deck + 1.6, 2.5), (0.4, 3.2, 0.4),
                         collide=False, obstacle=False))
    parts.append(box("Clock Block", "church_stone", (0, deck + 3.9, 0.6), (5.6, 1.6, 4.2), collide=False,
                     obstacle=False))
    parts.append(cylinder("Clock", "clock_face", (0, deck + 3.9, -1.55), (1.3, 0.1, 1.3), rotation=(90, 0, 0),
                          collide=False, obstacle=False))
    parts.append(cone("Cap", "spire_slate", (0, deck + 5.6, 0.6), (6.4, 2.0, 6.4), rotation=(0, 45, 0), segments=4,
                      collide=False, obstacle=False))
    parts.append(cone("Cap Snow", "snow", (0, deck + 5.4, 0.6), (6.5, 1.4, 6.5), rotation=(0, 45, 0), segments=4,
                      collide=False, obstacle=False))
    return group("Town Hall", (x, y, z), 0, parts)


def snowbank(name, x, z, g, rng, size):
    return sphere(name, "snow", (x, g(x, z) - size * 0.12, z), (size * 2.2, size * 0.7, size * 1.3),
                  rotation=(0, rng.uniform(0, 180), 0), collide=False, obstacle=False, segments=8)


def snowfall():
    return node("Snowfall", (0, 26, -5), components=[{
        "type": "ParticleSystem", "looping": True, "duration": 10, "maxParticles": 500, "rateOverTime": 45,
        "shape": {"type": "sphere", "radius": 55}, "startLifetime": [9, 12], "startSpeed": [0.1, 0.4],
        "startSize": [0.12, 0.22], "startColor": {"min": "#e8eef8c0", "max": "#ffffffff"},
        "gravityModifier": 0.03, "seed": 4}])


def build(terrain, assets):
    g = terrain.height
    rng = seeded(19)
    children = [
        sun(SUN, "#ffb58a", 1.1),
        render_settings("#7a7a96", "#a8a0b4", 80, 330),
        sky(NAME, SUN, "sun_disc"),
        ground(terrain, NAME, "map1_ground", WALK_REGION),
    ]
    props = []
    for k in range(16):
        z = -62 + k * 7
        props.append(box("Main Street", "snow_road", (0, g(0, z) - 0.08, z), (8, 0.22, 7.2), collide=False,
                         obstacle=False))
    for k in range(8):
        x = -28 + k * 7
        props.append(box("Cross Street", "snow_road", (x, g(x, -4) - 0.07, -4), (7.2, 0.22, 7), collide=False,
                         obstacle=False))
    props += street_houses(g, rng)
    props.append(church(g, 0, -52))
    props += graveyard(g, rng, -14, -52)
    props.append(clock_tower(g, TOWER[0], TOWER[1] + 2.2, TOWER_DECK))
    # Mayor's office and pharmacy facing the square at the crossing.
    props.append(house("Mayor's Office", (-9, g(-9, -40), -40), 20, 8, 7, 6.5, "church_stone", "spire_slate", rng,
                       snow_roof="snow"))
    props.append(house("Pharmacy", (10, g(10, -38), -38), -25, 7, 6, 3.6, "house_cream", "spire_slate", rng,
                       snow_roof="snow", rise=1.6))
    props.append(box("Pharmacy Awning", "awning", (8.0, g(8.0, -34.7) + 2.6, -34.7), (5, 0.12, 1.6),
                     rotation=(12, -25, 0), collide=False, obstacle=False))
    # Ice rink west of the square.
    rx, rz = -38, -28
    ry = g(rx, rz)
    props.append(group("Ice Rink", (rx, ry, rz), 10, [
        box("Ice", "ice", (0, 0.05, 0), (18, 0.1, 26), collide=False, obstacle=False),
        box("Board N", "rink_board", (0, 0.55, -13), (18, 1.1, 0.2), obstacle=True),
        box("Board S", "rink_board", (0, 0.55, 13), (18, 1.1, 0.2), obstacle=True),
        box("Board W", "rink_board", (-9, 0.55, 0), (0.2, 1.1, 26), obstacle=True),
        box("Board E N", "rink_board", (9, 0.55, -8), (0.2, 1.1, 10), obstacle=True),
        box("Board E S", "rink_board", (9, 0.55, 8), (0.2, 1.1, 10), obstacle=True),
        box("Warming Hut", "house_red", (-13, 1.6, 0), (4, 3.2, 6)),
    ]))
    # Frozen lake to the east with the ferry caught in the ice.
    lx, lz = LAKE
    props.append(node("Frozen Lake", (lx, LAKE_LEVEL + 0.03, lz), None, (2 * LAKE_RADII[0], 1, 2 * LAKE_RADII[1]),
                      [{"type": "MeshRenderer", "mesh": "cylinder", "size": [1, 0.04, 1], "segments": 28,
                        "materials": ["materials/world/ice.json"]}]))
    fx, fz = lx + 6, lz - 2
    props.append(group("Ferry", (fx, LAKE_LEVEL - 0.3, fz), 70, [
        box("Hull", "ferry_hull", (0, 0.8, 0), (5, 1.8, 16)),
        box("Deck House", "ferry_cabin", (0, 2.6, 1), (4, 2.0, 7)),
        box("Bridge", "ferry_cabin", (0, 4.1, 3.5), (3, 1.2, 2.4), collide=False, obstacle=False),
        cylinder("Funnel", "awning", (0, 4.8, -0.5), (0.9, 2.0, 0.9), collide=False, obstacle=False),
    ]))
    props.append(box("Jetty", "wood", (lx - 24, LAKE_LEVEL + 0.4, lz + 3), (10, 0.3, 2.4), obstacle=False))
    # Power station at the north-east edge.
    px, pz = 30, -40
    py = g(px, pz)
    props.append(group("Power Station", (px, py, pz), -15, [
        box("Turbine Hall", "station_concrete", (0, 4.5, 0), (16, 9, 10)),
        box("Roof Snow", "snow", (0, 9.1, 0), (16.2, 0.25, 10.2), collide=False, obstacle=False),
        cylinder("Stack", "station_concrete", (5, 12, -2), (1.6, 16, 1.6), obstacle=False),
        cylinder("Stack", "station_concrete", (2, 11, -2), (1.4, 14, 1.4), obstacle=False),
        box("Transformer", "metal_dark", (-10, 1.5, 2), (3, 3, 3)),
        box("Transformer", "metal_dark", (-10, 1.5, -3), (3, 3, 3)),
    ]))
    # Lamps along Main Street (the nearest light the camera sees), snowbanks, cars under snow.
    for k, z in enumerate((-30, -14, 2, 18, 34)):
        for side in (-1, 1):
            x = side * 5.4
            props.append(lamp_post(f"Lamp {k}{'LR'[side > 0]}", (x, g(x, z), z), light=side < 0 and k % 2 == 0))
    for k, (x, z, yaw) in enumerate([(-6.5, -20, 0), (6.3, 12, 180), (-6.2, 28, 5), (6.6, -6, 175)]):
        car = vehicle(f"Parked Car {k}", (x, g(x, z), z), yaw, rng.choice(["house_blue", "house_red", "rubber"]),
                      length=4.4)
        car["children"].append(box("Snow Cap", "snow", (0, 2.35, -0.8), (1.9, 0.18, 1.6), collide=False,
                                   obstacle=False))
        props.append(car)
    for k in range(26):
        side = -1 if k % 2 else 1
        z = -60 + k * 4.4
        props.append(snowbank(f"Snowbank {k}", side * rng.uniform(4.6, 5.2), z, g, rng, rng.uniform(0.8, 1.4)))
    props.append(crates("Sled Crates", (-6, g(-6, -42), -42), 10, rng))
    props.append(shed("Woodshed", (24, g(24, 30), 30), -80, 4, 3, 2.6, "wood", "spire_slate"))
    props.append(fence("Garden Fence", (22, 18), (40, 20), g, material="fence_wood"))
    avoid = [(0, -5, 58), (LAKE[0], LAKE[1], 26), (TOWER[0], TOWER[1], 10), (LAKE[0], LAKE[1], 32)]
    for k, (x, z) in enumerate(scatter(rng, 80, (-190, -190, 190, 190), avoid, 7)):
        if rng.random() < 0.85:
            props.append(pine(f"Pine {k}", (x, g(x, z), z), rng, 1.4, "pine_snowy", snow="snow"))
        else:
            props.append(rock(f"Boulder {k}", (x, g(x, z), z), rng, rng.uniform(1.5, 3.0), "snow"))
    for k, (x, z) in enumerate([(-26, 34), (26, -50), (-24, -6), (28, 40), (-8, 30), (44, 24)]):
        props.append(pine(f"Yard Pine {k}", (x, g(x, z), z), rng, 1.1, "pine_snowy", snow="snow"))
    children.append(group("Props", children=props))
    children.append(snowfall())
    children.append(vantage(terrain))
    children.append(ambience([
        ("Wind", "ambient_snow_wind", (0, 10, 0), 0.5, False),
        ("Chapel Bell", "ambient_bell", (0, 14, -42), 0.35, True),
        ("Station Hum", "ambient_refinery_hum", (30, 3, -40), 0.3, True),
    ]))
    return node("Frostmere", children=children)


def vantage_position(terrain):
    tx, tz = TOWER
    return (tx, terrain.height(tx, tz + 2.2) + TOWER_DECK, tz + 1.2)


def vantage(terrain):
    return vantage_marker(vantage_position(terrain), (0, 2, -10))


def level_sites(index):
    return [
        [Site("The Mayor", (-5, -32))],
        [Site("Skater", (-36, -24), [(-36, -24), (-40, -30), (-35, -33)])],
        [Site("Bell Ringer", (2, -36)), Site("Verger", (-3, -34))],
        [Site("Doctor Hale", (8, -30), [(8, -30), (4, -14), (-3, -7)]), Site("Pharmacist", (-6, -10))],
        [Site("Ferry Mate", (50, -2), [(50, -2), (44, 4), (40, 0)]), Site("Mother", (46, 6)),
         Site("Child", (52, 4))],
        [Site("Engineer", (28, -30)), Site("Lineman", (36, -28)), Site("Stoker", (32, -23))],
    ][index]

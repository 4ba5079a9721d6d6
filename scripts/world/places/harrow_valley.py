"""Harrow Valley: farmland in a bowl of hills at dusk, the sniper on a lookout tower on the south hill."""

import math

from environment import ambience, ground, look_rotation, render_settings, sky, sun, vantage_marker
from looks import glow, lit
from noise import fractal
from parts import box, cylinder, group, node, sphere
from props import (barn, broadleaf, crates, fence, house, lookout_tower, pine, rock, round_bale, scatter, seeded,
                   shed, well, woodpile,
                   silo, square_bales, tractor, vehicle)
from levels import Site
from terrain import Terrain, bump, smoothstep

NAME = "map0"
SUN = (-0.82, 0.17, -0.55)
TOWER = (4.0, 64.0)
TOWER_DECK = 5.2
POND = (36.0, 22.0)
SKY = {"horizon": (204, 134, 98), "low": (168, 104, 108), "zenith": (52, 50, 92), "sun_glow": (255, 196, 120),
       "sun_azimuth_u": 0.656, "ground": (176, 122, 98)}

NUMBER = 0
CATALOGUE = "harrow_valley"
WALK_REGION = (-60, -60, 60, 50)
LOOK_AT_Z = -8
HUMAN_KINDS = ["human_farmer"]
ZOMBIE_KINDS = ["zombie_walker"]
BOSS_LEVELS = {5}
ANIMAL_KINDS = ["wolf", "boar"]
ANIMAL_SHARE = 0.3

MATERIALS = {
    "map0_ground": lit("#7f8a4c", "ground", (36, 36)),
    "road_dirt": lit("#6e5a42", "ground", (1, 6)),
    "wheat": lit("#b8913f", "grain", (1, 8)),
    "furrow": lit("#4e3b2a", "ground", (1, 8)),
    "corn": lit("#6d7a35", "patches", (1, 6)),
    "house_white": lit("#c4baa8", "planks", (1, 1)),
    "leaves_autumn": lit("#7a6a2a", "patches"),
    "leaves_green": lit("#4a6a2c", "patches"),
    "leaves_red": lit("#8a4424", "patches"),
    "pine_green": lit("#2f4a2c", "patches"),
    "truck_blue": lit("#3a5470", "grain"),
    "truck_rust": lit("#7a4a2e", "patches"),
    "water": lit("#6a7088", None),  # plain: a patch texture made the pond read as see-through
    "cloth": lit("#6a4a6a", "grain"),
}


def height(x, z):
    r = math.hypot(x - 0, z + 5)
    base = 3.0 + 0.9 * (fractal(x / 45 + 3.1, z / 45 + 1.7, 41) - 0.5)
    hills = smoothstep(68, 175, r) * (14 + 22 * fractal(x / 70, z / 70, 77, 3))
    ridge = bump(x, z, TOWER[0], TOWER[1] + 4, 24, 7.0)
    pond = bump(x, z, POND[0], POND[1], 10, 2.6)
    return base + hills + ridge - pond


def build_terrain():
    return Terrain(400.0, 97, 44.0, height)


def build(terrain, assets):
    g = terrain.height
    rng = seeded(7)
    children = [
        sun(SUN, "#ffb87a", 1.35),
        render_settings("#7c6872", "#c08a6c", 105, 360),
        sky(NAME, SUN, "sun_disc"),
        ground(terrain, NAME, "map0_ground", WALK_REGION),
    ]
    props = []
    # The road runs up from the south-west through the yard and on to the north.
    road = [(-70, 52), (-40, 34), (-12, 14), (4, 2), (8, -20), (6, -60), (0, -110)]
    for i in range(len(road) - 1):
        (x0, z0), (x1, z1) = road[i], road[i + 1]
        n = max(1, int(math.hypot(x1 - x0, z1 - z0) / 6))
        for k in range(n):
            t = (k + 0.5) / n
            props.append(road_slab(g, (x0 + (x1 - x0) * t, z0 + (z1 - z0) * t), (x1 - x0, z1 - z0)))
    # Farmyard.
    props.append(house("Farmhouse", (-18, g(-18, -6), -6), 12, 10, 5.6, 8, "house_white", "roof_shingle", rng))
    props.append(box("Porch", "wood", (-16.6, g(-16.6, -1) + 0.2, -1.2), (7, 0.4, 2.4), rotation=(0, 12, 0),
                     obstacle=False))
    for px in (-19.5, -14.0):
        props.append(box("Porch Post", "wood", (px, g(px, -0.5) + 1.4, -0.4), (0.2, 2.6, 0.2), collide=False,
                         obstacle=False))
    props.append(box("Porch Roof", "roof_shingle", (-16.6, g(-16.6, -1) + 2.8, -1.0), (7.4, 0.18, 2.8),
                     rotation=(-8, 12, 0), collide=False, obstacle=False))
    props.append(barn("Red Barn", (20, g(20, -22), -22), -8, 12, 18, 7.0, rng))
    props.append(silo("Grain Silo", (31, g(31, -6), -6), 5.2, 15))
    props.append(silo("Small Silo", (37.5, g(37.5, -3), -3), 4.0, 11.5))
    props.append(box("Silo Walk", "metal_dark", (34.2, g(34, -5) + 11.8, -4.6), (4.2, 0.15, 0.8),
                     rotation=(0, -25, 0), collide=False, obstacle=False))
    props.append(tractor("Tractor", (12, g(12, -9), -9), 70))
    props.append(vehicle("Pickup", (-8, g(-8, 8), 8), 48, "truck_blue"))
    props.append(vehicle("Old Truck", (-30, g(-30, 28), 28), 57, "truck_rust", length=6.2))
    props.append(vehicle("Farm Trailer", (26, g(26, -34), -34), 95, "wood", cab=False, length=4.6))
    # Windpump beside the house.
    wx, wz = -28, -14
    wy = g(wx, wz)
    props.append(group("Windpump", (wx, wy, wz), 30, [
        box("Tower", "metal_dark", (0, 5, 0), (0.5, 10, 0.5)),
        cylinder("Hub", "metal_dark", (0, 10.2, 0.4), (0.5, 0.5, 0.5), rotation=(90, 0, 0), collide=False,
                 obstacle=False),
        *[box("Blade", "silo_metal", (0, 10.2, 0.55), (0.35, 3.4, 0.05), rotation=(0, 0, a), collide=False,
              obstacle=False) for a in range(0, 180, 30)],
        box("Vane", "silo_metal", (0, 10.2, -1.2), (0.05, 1.0, 2.0), collide=False, obstacle=False),
    ]))
    props.append(house("Farmhand Cottage", (-44, g(-44, 14), 14), -30, 7, 5, 3.2, "house_white", "roof_tin", rng,
                       rise=1.8))
    props.append(shed("Tool Shed", (-8, g(-8, -20), -20), 20, 4, 3, 2.6, "wood", "roof_tin"))
    props.append(shed("Chicken Coop", (-27, g(-27, 2), 2), 70, 3, 2.2, 1.8, "barn_red", "roof_tin"))
    props.append(well("Well", (-9, g(-9, -4), -4)))
    props.append(woodpile("Woodpile", (-24, g(-24, -1), -1), 12))
    props.append(crates("Crates", (14, g(14, -4), -4), 25, rng))
    props.append(crates("Loading Crates", (28, g(28, -30), -30), -40, rng, 4))
    props.append(box("Trough", "metal_dark", (2, g(2, -34) + 0.35, -34), (2.4, 0.7, 0.8), rotation=(0, 10, 0)))
    for k, (x, z) in enumerate([(-2, 26), (16, 12), (24, 4), (-12, 34), (-52, -2), (44, -20)]):
        props.append(broadleaf(f"Yard Tree {k}", (x, g(x, z), z), rng, 1.25,
                               rng.choice(["leaves_autumn", "leaves_red"])))
    # Fields: wheat to the north-west, ploughed rows west, corn north-east; the long rows sit low
    # enough that their ends still touch the ground where it falls away.
    for i in range(14):
        x = -44 + i * 2.1
        props.append(box("Wheat Row", "wheat", (x, g(x, -38) + 0.35, -38), (1.3, 0.7, 26), collide=False,
                         obstacle=False))
    for i in range(10):
        x = -64 + i * 1.8
        props.append(box("Furrow", "furrow", (x, g(x, -12), -12), (1.0, 0.3, 30), collide=False,
                         obstacle=False))
    for i in range(9):
        x = 30 + i * 2.2
        props.append(box("Corn Row", "corn", (x, g(x, -52) + 0.7, -52), (1.0, 2.0, 22), collide=False,
                         obstacle=False))
    # Scarecrow in the wheat.
    sx, sz = -30, -36
    sy = g(sx, sz)
    props.append(group("Scarecrow", (sx, sy, sz), 20, [
        box("Pole", "wood", (0, 1.3, 0), (0.14, 2.6, 0.14), collide=False, obstacle=False),
        box("Arms", "wood", (0, 2.0, 0), (1.8, 0.12, 0.12), collide=False, obstacle=False),
        box("Coat", "cloth", (0, 1.75, 0), (0.7, 0.9, 0.35), collide=False, obstacle=False),
        sphere("Head", "hay", (0, 2.45, 0), (0.42, 0.46, 0.42), collide=False, obstacle=False),
        cylinder("Hat", "wood_dark", (0, 2.72, 0), (0.7, 0.08, 0.7), collide=False, obstacle=False),
    ]))
    # Orchard between the tower and the yard.
    for i in range(4):
        for j in range(4):
            x, z = -40 + i * 6.5, 10 + j * 6.5
            props.append(broadleaf("Apple Tree", (x, g(x, z), z), rng, 0.8, "leaves_green"))
    props.append(group("Treehouse", (-33.5, g(-33.5, 29.5) + 3.6, 29.5), 10, [
        box("Floor", "wood", (0, 0, 0), (2.6, 0.2, 2.6), collide=False, obstacle=False),
        box("Hut", "wood_dark", (0, 1.0, 0), (2.2, 1.8, 2.2), collide=False, obstacle=False),
    ]))
    # Hay and fences around the barn.
    for k, (x, z, yaw) in enumerate([(10, -30, 10), (12.5, -31, 40), (27, -14, 80), (6, -16, 0), (-4, -28, 35)]):
        props.append(round_bale(f"Round Bale {k}", (x, g(x, z), z), yaw))
    props.append(square_bales("Bale Stack", (13, g(13, -14), -14), 15, rows=3, stack=2))
    props.append(square_bales("Bale Stack Yard", (-10, g(-10, -16), -16), -30, rows=2, stack=2))
    props.append(fence("Paddock N", (6, -42), (34, -44), g))
    props.append(fence("Paddock W", (6, -42), (4, -28), g))
    props.append(fence("Road Fence", (-44, 42), (-16, 20), g))
    props.append(fence("Road Fence 2", (-4, 10), (2, 30), g))
    props.append(fence("Field Fence", (-48, -24), (-14, -24), g))
    # The millpond with its plank bridge.
    px, pz = POND
    props.append(node("Millpond", (px, g(px, pz) + 1.9, pz), None, (17, 1, 17),
                      [{"type": "MeshRenderer", "mesh": "cylinder", "size": [1, 0.04, 1], "segments": 24,
                        "materials": ["materials/world/water.json"]},
                       {"type": "NavMeshObstacle", "size": [0.9, 6, 0.9]}]))
    props.append(box("Bridge", "wood", (px, g(px, pz) + 2.25, pz), (2.6, 0.25, 19), rotation=(0, 60, 0),
                     collide=True, obstacle=False))
    # Utility poles along the road.
    for k, (x, z) in enumerate([(-52, 46), (-30, 31), (-8, 16), (10, -8), (10, -34), (8, -62)]):
        y = g(x + 3, z)
        props.append(group(f"Utility Pole {k}", (x + 3, y, z), 30, [
            cylinder("Pole", "wood_dark", (0, 4.5, 0), (0.3, 9, 0.3), obstacle=False),
            box("Crossbar", "wood_dark", (0, 8.4, 0), (2.2, 0.16, 0.16), collide=False, obstacle=False),
        ]))
    # Rocks and trees on the slopes; a windbreak of pines behind the barn.
    for k in range(7):
        x = 0 + k * 7
        z = -66 - (k % 2) * 3
        props.append(pine(f"Windbreak {k}", (x, g(x, z), z), rng, 1.3))
    avoid = [(0, -5, 62), (TOWER[0], TOWER[1], 10), (POND[0], POND[1], 12), (0, -110, 12)]
    for k, (x, z) in enumerate(scatter(rng, 60, (-190, -190, 190, 190), avoid, 9)):
        kind = rng.random()
        if kind < 0.45:
            props.append(pine(f"Hill Pine {k}", (x, g(x, z), z), rng, 1.2))
        elif kind < 0.85:
            props.append(broadleaf(f"Hill Tree {k}", (x, g(x, z), z), rng, 1.3,
                                   rng.choice(["leaves_autumn", "leaves_red", "leaves_green"])))
        else:
            props.append(rock(f"Rock {k}", (x, g(x, z), z), rng, rng.uniform(1.5, 3.5)))
    for k, (x, z) in enumerate(scatter(rng, 14, (-60, -60, 60, 50), avoid[1:] + [(0, -5, 30)], 6)):
        props.append(rock(f"Field Stone {k}", (x, g(x, z), z), rng, rng.uniform(0.6, 1.3)))
    # The hill below the lookout: bushes, stones and the farm's old fence line.
    for k, (x, z) in enumerate([(-8, 44), (12, 48), (16, 40), (-14, 52), (10, 56), (-4, 54), (20, 54)]):
        props.append(sphere(f"Bush {k}", rng.choice(["leaves_green", "leaves_autumn"]), (x, g(x, z) + 0.3, z),
                            (rng.uniform(1.4, 2.2), rng.uniform(0.9, 1.3), rng.uniform(1.4, 2.0)), collide=False,
                            obstacle=False, segments=8))
    for k, (x, z) in enumerate([(-2, 40), (14, 44), (-10, 58)]):
        props.append(rock(f"Hill Stone {k}", (x, g(x, z), z), rng, rng.uniform(0.8, 1.4)))
    props.append(fence("Hill Fence", (-24, 40), (26, 36), g))
    props.append(round_bale("Hill Bale", (18, g(18, 46), 46), 30))
    # The sniper's lookout on the south hill.
    tx, tz = TOWER
    ty = g(tx, tz)
    props.append(lookout_tower("Lookout Tower", (tx, ty, tz), 0, TOWER_DECK))
    children.append(group("Props", children=props))
    children.append(vantage(terrain))
    children.append(ambience([
        ("Wind", "ambient_wind", (0, 10, 0), 0.35, False),
        ("Crickets", "ambient_crickets", (-10, 2, 10), 0.25, False),
        ("Crows", "ambient_crows", (22, 8, -30), 0.5, True),
    ]))
    return node("Harrow Valley", children=children)


def road_slab(g, centre, direction, length=6.6, width=4.2, thickness=0.22):
    """One slab of the dirt road, tilted with the ground along it so that on the hill road its
    ends neither hang over the slope nor sink into it."""
    x, z = centre
    unit = math.hypot(*direction)
    ux, uz = direction[0] / unit, direction[1] / unit
    behind = g(x - ux * length / 2, z - uz * length / 2)
    ahead = g(x + ux * length / 2, z + uz * length / 2)
    y = max(g(x, z), (behind + ahead) / 2) - 0.08
    return box("Road", "road_dirt", (x, y, z), (width, thickness, length),
               rotation=look_rotation((ux * length, ahead - behind, uz * length)), collide=False, obstacle=False)


def vantage_position(terrain):
    tx, tz = TOWER
    return (tx, terrain.height(tx, tz) + TOWER_DECK, tz - 0.6)


def vantage(terrain):
    return vantage_marker(vantage_position(terrain), (0, 2, -8))


def level_sites(index):
    return [
        [Site("Old Tom", (-14, 2.5))],
        [Site("Miller Kid", (-30, 13), [(-30, 13), (-30, 20), (-34, 19)])],
        [Site("Farmhand Jo", (14.5, -8)), Site("Farmhand Eli", (24, -9.5))],
        [Site("Convoy Driver", (-20, 20), [(-20, 20), (-12, 14), (-2, 6)]), Site("Mrs Miller", (-4, 12))],
        [Site("Ferryman", (26, 12), [(26, 12), (30, 8), (22, 4)]), Site("Trucker", (14, 4)),
         Site("Deputy", (20, -1))],
        [Site("Old Tom", (-6, -8)), Site("Farmhand Jo", (2, -12)), Site("Convoy Driver", (-12, -12))],
    ][index]

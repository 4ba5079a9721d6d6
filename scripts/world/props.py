"""Buildings and props made of scaled primitives. Each takes the ground height where it stands
and returns one entity; children are placed in the entity's own frame."""

import math
import random

from parts import box, cone, cylinder, group, node, sphere


def gable_roof(name, material, width, depth, rise, base_y, overhang=0.4, collide=True, gable=True):
    """Two tilted slabs meeting on a ridge along Z, over a dark block that fills the gable ends."""
    half = width / 2 + overhang
    slope = math.sqrt(half * half + rise * rise)
    angle = math.degrees(math.atan2(rise, half))
    y = base_y + rise / 2
    slabs = [
        box(f"{name} L", material, (-half / 2, y, 0), (slope, 0.25, depth + 2 * overhang), rotation=(0, 0, angle),
            collide=collide, obstacle=False),
        box(f"{name} R", material, (half / 2, y, 0), (slope, 0.25, depth + 2 * overhang), rotation=(0, 0, -angle),
            collide=collide, obstacle=False),
    ]
    if gable:
        # Kept under the slabs: its top corners stay below the roof line.
        slabs.append(box(f"{name} Gable", "trim_dark", (0, base_y + rise * 0.25, 0), (width * 0.45, rise * 0.5,
                                                                                     depth * 0.98),
                         collide=False, obstacle=False))
    return slabs


def windows(wall_material_lit, width, depth, height, rows, per_side, rng, lit_share=0.35, sill=1.0):
    """Windows on the long (+-X) and front (+-Z) faces: some lit warm from inside, some dark."""
    out = []
    for r in range(rows):
        y = sill + 0.7 + r * 3.0
        if y > height - 0.6:
            break
        for i in range(per_side):
            z = -depth / 2 + depth * (i + 0.5) / per_side
            for side in (-1, 1):
                mat = wall_material_lit if rng.random() < lit_share else "window_dark"
                out.append(box("Window", mat, (side * (width / 2 + 0.03), y, z), (0.08, 1.2, 0.9), collide=False,
                               obstacle=False))
        for i in range(max(1, per_side // 2)):
            x = -width / 2 + width * (i + 0.5) / max(1, per_side // 2)
            for side in (-1, 1):
                mat = wall_material_lit if rng.random() < lit_share else "window_dark"
                out.append(box("Window", mat, (x, y, side * (depth / 2 + 0.03)), (0.9, 1.2, 0.08), collide=False,
                               obstacle=False))
    return out


def house(name, position, yaw, width, depth, height, wall, roof, rng, rise=2.6, chimney=True, lit="window_lit",
          snow_roof=None):
    parts = [box("Walls", wall, (0, height / 2, 0), (width, height, depth))]
    parts += gable_roof("Roof", roof, width, depth, rise, height)
    if snow_roof:
        parts += gable_roof("Snow", snow_roof, width + 0.2, depth + 0.1, rise + 0.12, height + 0.14, collide=False,
                            gable=False)
    parts += windows(lit, width, depth, height, rows=max(1, int(height // 3)), per_side=max(2, int(depth // 3)),
                     rng=rng)
    parts.append(box("Door", "wood_dark", (0, 1.1, depth / 2 + 0.04), (1.1, 2.2, 0.1), collide=False,
                     obstacle=False))
    if chimney:
        parts.append(box("Chimney", "brick", (width * 0.25, height + rise * 0.8, -depth * 0.2), (0.8, 2.2, 0.8),
                         collide=False, obstacle=False))
    return group(name, position, yaw, parts)


def barn(name, position, yaw, width, depth, height, rng):
    parts = [box("Walls", "barn_red", (0, height / 2, 0), (width, height, depth))]
    # Gambrel roof: steep lower slabs, shallow upper ones.
    lower_rise, upper_rise = 2.4, 2.0
    inset = width * 0.22
    for side in (-1, 1):
        angle = math.degrees(math.atan2(lower_rise, inset))
        parts.append(box("Roof Low", "roof_tin", (side * (width / 2 - inset / 2 + 0.2), height + lower_rise / 2, 0),
                         (math.hypot(inset, lower_rise) + 0.3, 0.25, depth + 0.8), rotation=(0, 0, -side * angle),
                         collide=True, obstacle=False))
        half = width / 2 - inset
        angle2 = math.degrees(math.atan2(upper_rise, half))
        parts.append(box("Roof High", "roof_tin", (side * half / 2, height + lower_rise + upper_rise / 2, 0),
                         (math.hypot(half, upper_rise) + 0.2, 0.25, depth + 0.8), rotation=(0, 0, -side * angle2),
                         collide=True, obstacle=False))
    parts.append(box("Loft", "barn_red", (0, height + 1.6, 0), (width - 2 * inset + 0.4, 3.2, depth - 0.1),
                     collide=False, obstacle=False))
    for side in (-1, 1):
        z = side * (depth / 2 + 0.05)
        parts.append(box("Door", "barn_trim", (0, 2.2, z), (4.2, 4.4, 0.1), collide=False, obstacle=False))
        parts.append(box("Door X", "barn_red_dark", (0, 2.2, z + side * 0.04), (3.4, 0.35, 0.06),
                         rotation=(0, 0, 45), collide=False, obstacle=False))
        parts.append(box("Door X", "barn_red_dark", (0, 2.2, z + side * 0.04), (3.4, 0.35, 0.06),
                         rotation=(0, 0, -45), collide=False, obstacle=False))
        parts.append(box("Hay Door", "window_dark", (0, height + 1.2, z), (1.6, 1.6, 0.1), collide=False,
                         obstacle=False))
    return group(name, position, yaw, parts)


def silo(name, position, diameter, height, material="silo_metal"):
    return group(name, position, 0, [
        cylinder("Body", material, (0, height / 2, 0), (diameter, height, diameter)),
        sphere("Dome", material, (0, height, 0), (diameter * 1.02, diameter * 0.7, diameter * 1.02), collide=False,
               obstacle=False),
        box("Ladder", "metal_dark", (0, height / 2, diameter / 2 + 0.1), (0.5, height, 0.1), collide=False,
            obstacle=False),
    ])


def fence(name, start, end, ground, post_every=2.6, material="fence_wood", height=1.2):
    (x0, z0), (x1, z1) = start, end
    length = math.hypot(x1 - x0, z1 - z0)
    count = max(1, int(length / post_every))
    yaw = math.degrees(math.atan2(-(z1 - z0), x1 - x0))
    parts = []
    for i in range(count + 1):
        t = i / count
        x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
        parts.append(box("Post", material, (x, ground(x, z) + height / 2, z), (0.16, height, 0.16), collide=False,
                         obstacle=False))
    for i in range(count):
        t = (i + 0.5) / count
        x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
        y = ground(x, z)
        for rail in (0.45, 0.95):
            parts.append(box("Rail", material, (x, y + rail, z), (length / count + 0.1, 0.1, 0.06),
                             rotation=(0, yaw, 0), collide=False, obstacle=False))
    return group(name, (0, 0, 0), 0, parts)


def broadleaf(name, position, rng, scale=1.0, leaves="leaves_autumn"):
    """A round-crowned tree; shots and sight pass through the leaves, the trunk stops them."""
    s = scale * rng.uniform(0.85, 1.2)
    trunk_h = 3.2 * s
    parts = [cylinder("Trunk", "bark", (0, trunk_h / 2, 0), (0.45 * s, trunk_h, 0.45 * s), collide=True, segments=6)]
    for i in range(3):
        a = rng.uniform(0, math.tau)
        r = rng.uniform(0.4, 1.1) * s
        size = rng.uniform(2.4, 3.4) * s
        parts.append(sphere("Canopy", leaves, (math.cos(a) * r, trunk_h + size * 0.35 + i * 0.5 * s,
                                               math.sin(a) * r), (size, size * 0.85, size), collide=False,
                            obstacle=False, segments=8))
    return group(name, position, rng.uniform(0, 360), parts)


def pine(name, position, rng, scale=1.0, needles="pine_green", snow=None):
    """A three-tier conifer; like the broadleaf, only its trunk is solid."""
    s = scale * rng.uniform(0.8, 1.3)
    parts = [cylinder("Trunk", "bark", (0, 1.0 * s, 0), (0.4 * s, 2.0 * s, 0.4 * s), segments=6)]
    for i, (w, h, y) in enumerate(((3.6, 3.4, 2.6), (2.8, 3.0, 4.4), (1.8, 2.6, 6.0))):
        parts.append(cone("Tier", needles, (0, y * s, 0), (w * s, h * s, w * s), collide=False, obstacle=False,
                          segments=8))
        if snow:
            parts.append(cone("Snow", snow, (0, (y + h * 0.32) * s, 0), (w * 0.55 * s, h * 0.4 * s, w * 0.55 * s),
                              collide=False, obstacle=False, segments=8))
    return group(name, position, rng.uniform(0, 360), parts)


def rock(name, position, rng, size=1.5, material="rock"):
    w, h, d = size * rng.uniform(0.8, 1.4), size * rng.uniform(0.5, 0.9), size * rng.uniform(0.8, 1.3)
    return group(name, position, rng.uniform(0, 360), [
        sphere("Stone", material, (0, h * 0.3, 0), (w, h, d), segments=7),
        sphere("Chip", material, (w * 0.35, h * 0.15, d * 0.2), (w * 0.5, h * 0.5, d * 0.5), collide=False,
               obstacle=False, segments=7),
    ])


def round_bale(name, position, yaw):
    return group(name, position, yaw, [
        cylinder("Bale", "hay", (0, 0.75, 0), (1.5, 1.3, 1.5), rotation=(0, 0, 90), obstacle=True),
    ])


def square_bales(name, position, yaw, rows=2, stack=2):
    parts = []
    for s in range(stack):
        for r in range(rows - s):
            parts.append(box("Bale", "hay", (r * 1.25 + s * 0.62, 0.3 + s * 0.6, 0), (1.2, 0.6, 0.8),
                             obstacle=s == 0))
    return group(name, position, yaw, parts)


def vehicle(name, position, yaw, body, cab=True, length=5.2):
    parts = [box("Body", body, (0, 1.0, 0), (2.0, 0.9, length))]
    if cab:
        parts.append(box("Cab", body, (0, 1.85, -length * 0.18), (1.9, 0.9, length * 0.35), obstacle=False))
        parts.append(box("Windscreen", "window_dark", (0, 1.9, -length * 0.36), (1.7, 0.6, 0.05), collide=False,
                         obstacle=False))
        parts.append(box("Headlights", "lamp_glow", (0, 1.05, -length / 2 - 0.02), (1.6, 0.18, 0.04),
                         collide=False, obstacle=False))
    for x in (-0.95, 0.95):
        for z in (-length * 0.32, length * 0.32):
            parts.append(cylinder("Wheel", "rubber", (x, 0.42, z), (0.84, 0.3, 0.84), rotation=(0, 0, 90),
                                  collide=False, obstacle=False))
    return group(name, position, yaw, parts)


def tractor(name, position, yaw):
    return group(name, position, yaw, [
        box("Hood", "tractor_green", (0, 1.25, -0.8), (1.1, 0.9, 2.0)),
        box("Cab", "tractor_green", (0, 2.1, 0.6), (1.3, 1.6, 1.3), obstacle=False),
        box("Glass", "window_dark", (0, 2.3, 0.6), (1.35, 0.9, 1.2), collide=False, obstacle=False),
        cylinder("Stack", "metal_dark", (0.3, 2.3, -1.4), (0.14, 1.2, 0.14), collide=False, obstacle=False),
        cylinder("Rear Wheel", "rubber", (-0.85, 0.8, 0.6), (1.6, 0.5, 1.6), rotation=(0, 0, 90), obstacle=False),
        cylinder("Rear Wheel", "rubber", (0.85, 0.8, 0.6), (1.6, 0.5, 1.6), rotation=(0, 0, 90), obstacle=False),
        cylinder("Front Wheel", "rubber", (-0.7, 0.45, -1.4), (0.9, 0.35, 0.9), rotation=(0, 0, 90),
                 obstacle=False),
        cylinder("Front Wheel", "rubber", (0.7, 0.45, -1.4), (0.9, 0.35, 0.9), rotation=(0, 0, 90), obstacle=False),
    ])


def lamp_post(name, position, light=True, color="#ffc46b", height=4.2):
    parts = [cylinder("Pole", "metal_dark", (0, height / 2, 0), (0.16, height, 0.16), obstacle=False),
             box("Arm", "metal_dark", (0.35, height, 0), (0.8, 0.1, 0.1), collide=False, obstacle=False),
             sphere("Lamp", "lamp_glow", (0.7, height - 0.15, 0), (0.45, 0.45, 0.45), collide=False,
                    obstacle=False)]
    comps = [{"type": "Light", "lightType": "point", "color": color, "intensity": 1.6, "range": 14}] if light else None
    if comps:
        parts.append(node("Glow", (0.7, height - 0.6, 0), components=comps))
    return group(name, position, 0, parts)


def lookout_tower(name, position, yaw, platform_height, material="wood", roof="roof_shingle"):
    """A raised deck on four legs with rails, a ladder and a small roof: the sniper's nest."""
    h = platform_height
    parts = []
    for x in (-1.8, 1.8):
        for z in (-1.8, 1.8):
            parts.append(box("Leg", material, (x, h / 2, z), (0.3, h, 0.3), obstacle=True))
    parts.append(box("Brace", material, (0, h * 0.45, 1.8), (4.6, 0.18, 0.12), rotation=(0, 0, 35), collide=False,
                     obstacle=False))
    parts.append(box("Brace", material, (0, h * 0.45, -1.8), (4.6, 0.18, 0.12), rotation=(0, 0, -35),
                     collide=False, obstacle=False))
    parts.append(box("Deck", material, (0, h - 0.1, 0), (4.6, 0.2, 4.6), obstacle=False))
    # Rails on the back and sides only: the front stays open for the rifle.
    parts.append(box("Rail", material, (0, h + 0.9, 2.25), (4.6, 0.12, 0.12), collide=False, obstacle=False))
    for side in (-1, 1):
        parts.append(box("Rail", material, (side * 2.25, h + 0.9, 0), (0.12, 0.12, 4.6), collide=False,
                         obstacle=False))
    parts.append(box("Ladder", material, (0, h / 2, 2.4), (0.6, h, 0.08), rotation=(-8, 0, 0), collide=False,
                     obstacle=False))
    # The posts stand tall enough that the eave stays above a level view from the deck.
    for x in (-2.1, 2.1):
        for z in (-2.1, 2.1):
            parts.append(box("Roof Post", material, (x, h + 1.8, z), (0.14, 3.6, 0.14), collide=False,
                             obstacle=False))
    parts.append(cone("Roof", roof, (0, h + 4.2, 0), (6.6, 1.6, 6.6), rotation=(0, 45, 0), segments=4,
                      collide=False, obstacle=False))
    return group(name, position, yaw, parts)


def scatter(rng, count, region, avoid, min_gap=0.0):
    """Points in region (x0, z0, x1, z1) outside the `avoid` circles (x, z, radius)."""
    out = []
    tries = 0
    while len(out) < count and tries < count * 200:
        tries += 1
        x, z = rng.uniform(region[0], region[2]), rng.uniform(region[1], region[3])
        if any((x - ax) ** 2 + (z - az) ** 2 < ar * ar for ax, az, ar in avoid):
            continue
        if min_gap and any((x - px) ** 2 + (z - pz) ** 2 < min_gap * min_gap for px, pz in out):
            continue
        out.append((x, z))
    return out


def seeded(seed):
    return random.Random(seed)


def shed(name, position, yaw, width, depth, height, wall, roof):
    """A lean-to shed: walls and one sloping roof slab."""
    return group(name, position, yaw, [
        box("Walls", wall, (0, height / 2, 0), (width, height, depth)),
        box("Roof", roof, (0, height + 0.25, 0), (width + 0.6, 0.18, depth + 0.6), rotation=(8, 0, 0),
            collide=False, obstacle=False),
        box("Door", "wood_dark", (0, 1.0, depth / 2 + 0.04), (1.0, 2.0, 0.08), collide=False, obstacle=False),
    ])


def well(name, position):
    return group(name, position, 0, [
        cylinder("Ring", "rock", (0, 0.45, 0), (1.6, 0.9, 1.6), segments=12),
        box("Post", "wood", (-0.7, 1.2, 0), (0.12, 1.6, 0.12), collide=False, obstacle=False),
        box("Post", "wood", (0.7, 1.2, 0), (0.12, 1.6, 0.12), collide=False, obstacle=False),
        box("Roof", "roof_shingle", (0, 2.1, 0), (1.9, 0.12, 1.4), rotation=(0, 0, 0), collide=False,
            obstacle=False),
    ])


def crates(name, position, yaw, rng, count=3, material="wood"):
    parts = []
    for i in range(count):
        s = rng.uniform(0.8, 1.1)
        parts.append(box("Crate", material, (i * 1.1 - (i // 2) * 1.6, s / 2 + (i // 2) * 1.0, (i % 2) * 0.3),
                         (s, s, s), rotation=(0, rng.uniform(-15, 15), 0), obstacle=i < 2))
    return group(name, position, yaw, parts)


def woodpile(name, position, yaw):
    parts = []
    for layer in range(3):
        for i in range(5 - layer):
            parts.append(cylinder("Log", "bark", (i * 0.34 + layer * 0.17, 0.17 + layer * 0.3, 0),
                                  (0.32, 2.0, 0.32), rotation=(90, 0, 0), collide=layer == 0,
                                  obstacle=layer == 0, segments=8))
    return group(name, position, yaw, parts)

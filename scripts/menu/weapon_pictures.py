#!/usr/bin/env python3
"""The store's weapon pictures, drawn from the weapons' models.

Each rifle of the player rig (assets/prefabs/player/player_rig.json) is drawn from its right
side, muzzle to the right, lit from above and in front, into one cell of the atlas
assets/textures/catalogues/weapons.png; each weapon's sprite (assets/sprites/catalogues/weapons/)
points at its cell. The surfaces are sampled as points and kept nearest-first, at twice the
cell's size, then averaged down so the edges come out smooth. Run this file to redraw them.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts", "world"))

from png import write_png  # noqa: E402

CELL = (256, 96)
COLUMNS = 2
SUPERSAMPLE = 2
MARGIN = 6
LIGHT = (0.62, 0.66, -0.42)  # toward the light: above, in front of the picture, toward the muzzle
STUDIO_FILL = 0.16           # lifts the dark steels so they read against the store's dark frames


def normalized(v):
    n = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / n for c in v)


def rotation(degrees):
    """The rotation matrix of Euler angles in degrees, applied z, then x, then y."""
    x, y, z = (math.radians(a) for a in degrees)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return multiply(ry, multiply(rx, rz))


def multiply(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def colour(material):
    with open(os.path.join(ROOT, "assets", material)) as f:
        value = json.load(f).get("color", "#ffffff").lstrip("#")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def parts(entity, matrix=None, offset=(0.0, 0.0, 0.0), scale=(1.0, 1.0, 1.0)):
    """Every mesh under `entity`: (shape, size, world transform as matrix and offset, colour)."""
    matrix = matrix or ((1, 0, 0), (0, 1, 0), (0, 0, 1))
    for child in entity.get("children", []):
        local_scale = child.get("scale", [1, 1, 1])
        m = multiply(matrix, rotation(child.get("rotation", [0, 0, 0])))
        at = [p * s for p, s in zip(child.get("position", [0, 0, 0]), scale)]
        o = tuple(a + b for a, b in zip(offset, apply(matrix, at)))
        s = tuple(a * b for a, b in zip(scale, local_scale))
        for component in child.get("components", []):
            if component.get("type") == "MeshRenderer" and component.get("mesh") in ("box", "cylinder", "sphere"):
                size = [a * b for a, b in zip(component.get("size", [1, 1, 1]), s)]
                yield component["mesh"], size, m, o, colour(component["materials"][0])
        yield from parts(child, m, o, s)


def surface(shape, size, step):
    """Points on a shape's surface in its own space, with their outward normals."""
    if shape == "box":
        for axis in range(3):
            a, b = [i for i in range(3) if i != axis]
            na, nb = max(1, int(size[a] / step)), max(1, int(size[b] / step))
            for sign in (-1, 1):
                for i in range(na + 1):
                    for j in range(nb + 1):
                        p = [0.0, 0.0, 0.0]
                        p[axis] = sign * size[axis] / 2
                        p[a] = (i / na - 0.5) * size[a]
                        p[b] = (j / nb - 0.5) * size[b]
                        n = [0.0, 0.0, 0.0]
                        n[axis] = sign
                        yield p, n
    elif shape == "cylinder":
        rx, ry, rz = size[0] / 2, size[1] / 2, size[2] / 2
        around = max(8, int(math.pi * 2 * max(rx, rz) / step))
        along = max(1, int(size[1] / step))
        for k in range(around):
            t = 2 * math.pi * k / around
            c, s = math.cos(t), math.sin(t)
            for j in range(along + 1):
                yield [c * rx, (j / along - 0.5) * size[1], s * rz], [c, 0.0, s]
        rings = max(1, int(max(rx, rz) / step))
        for sign in (-1, 1):
            for r in range(rings + 1):
                for k in range(around):
                    t = 2 * math.pi * k / around
                    f = r / rings
                    yield [math.cos(t) * rx * f, sign * ry, math.sin(t) * rz * f], [0.0, sign, 0.0]
    else:
        radius = max(size) / 2
        rings = max(6, int(math.pi * radius / step))
        for i in range(rings + 1):
            phi = math.pi * i / rings
            around = max(6, int(2 * math.pi * radius * math.sin(phi) / step))
            for k in range(around):
                t = 2 * math.pi * k / around
                n = [math.sin(phi) * math.cos(t), math.cos(phi), math.sin(phi) * math.sin(t)]
                yield [n[0] * size[0] / 2, n[1] * size[1] / 2, n[2] * size[2] / 2], n


def view(point):
    """Seen from the right side: across is toward the muzzle (-z), up is up, depth toward the viewer (+x)."""
    return -point[2], point[1], point[0]


def bounds(meshes):
    us, vs = [], []
    for shape, size, m, o, _ in meshes:
        for sx in (-0.5, 0.5):
            for sy in (-0.5, 0.5):
                for sz in (-0.5, 0.5):
                    u, v, _ = view([a + b for a, b in zip(o, apply(m, (sx * size[0], sy * size[1], sz * size[2])))])
                    us.append(u)
                    vs.append(v)
    return min(us), max(us), min(vs), max(vs)


def shade(base, normal):
    light = 0.45 + 0.9 * max(0.0, sum(a * b for a, b in zip(normal, normalized(LIGHT))))
    return tuple(min(1.0, (c * 0.85 + STUDIO_FILL) * light) for c in base)


def draw(meshes):
    """The weapon's picture, CELL pixels of RGBA, top row first."""
    width, height = CELL[0] * SUPERSAMPLE, CELL[1] * SUPERSAMPLE
    u0, u1, v0, v1 = bounds(meshes)
    scale = min((width - 2 * MARGIN * SUPERSAMPLE) / (u1 - u0), (height - 2 * MARGIN * SUPERSAMPLE) / (v1 - v0))
    cu, cv = (u0 + u1) / 2, (v0 + v1) / 2
    depth = [[-1e9] * width for _ in range(height)]
    pixels = [[None] * width for _ in range(height)]
    step = 0.6 / scale
    for shape, size, m, o, base in meshes:
        for p, n in surface(shape, size, step):
            u, v, d = view([a + b for a, b in zip(o, apply(m, p))])
            x = int((u - cu) * scale + width / 2)
            y = int(height / 2 - (v - cv) * scale)
            if 0 <= x < width and 0 <= y < height and d > depth[y][x]:
                depth[y][x] = d
                pixels[y][x] = shade(base, apply(m, n))
    return downsample(pixels)


def downsample(pixels):
    rows = []
    for y in range(CELL[1]):
        row = []
        for x in range(CELL[0]):
            block = [pixels[y * SUPERSAMPLE + j][x * SUPERSAMPLE + i]
                     for j in range(SUPERSAMPLE) for i in range(SUPERSAMPLE)]
            filled = [c for c in block if c]
            if not filled:
                row.append((0, 0, 0, 0))
                continue
            mean = [sum(c[k] for c in filled) / len(filled) for k in range(3)]
            row.append(tuple(round(c * 255) for c in mean) + (round(255 * len(filled) / len(block)),))
        rows.append(row)
    return rows


def rig_weapons():
    with open(os.path.join(ROOT, "assets", "prefabs", "player", "player_rig.json")) as f:
        rig = json.load(f)
    names = sorted(os.path.splitext(n)[0] for n in os.listdir(sprite_folder()))
    found = {}

    def walk(entity):
        if entity.get("name") in names:
            model = next((c for c in entity.get("children", []) if c.get("name") == "Model"), None)
            if model:
                found[entity["name"]] = list(parts(model))
        for child in entity.get("children", []):
            walk(child)

    walk(rig.get("root", rig))
    return [(name, found[name]) for name in names if name in found]


def sprite_folder():
    return os.path.join(ROOT, "assets", "sprites", "catalogues", "weapons")


def main():
    weapons = rig_weapons()
    rows_of_cells = (len(weapons) + COLUMNS - 1) // COLUMNS
    width, height = CELL[0] * COLUMNS, CELL[1] * rows_of_cells
    atlas = [[0] * (width * 4) for _ in range(height)]
    for index, (name, meshes) in enumerate(weapons):
        column, row = index % COLUMNS, index // COLUMNS
        for y, line in enumerate(draw(meshes)):
            for x, rgba in enumerate(line):
                at = (column * CELL[0] + x) * 4
                atlas[row * CELL[1] + y][at:at + 4] = rgba
        sprite = {"texture": "textures/catalogues/weapons.png",
                  "rect": [column * CELL[0], height - (row + 1) * CELL[1], CELL[0], CELL[1]]}
        with open(os.path.join(sprite_folder(), name + ".json"), "w") as out:
            json.dump(sprite, out, indent=2)
            out.write("\n")
    write_png(os.path.join(ROOT, "assets", "textures", "catalogues", "weapons.png"), width, height, atlas, 4)


if __name__ == "__main__":
    main()

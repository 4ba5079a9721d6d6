"""Materials, textures and sky pictures of the mission places."""

import json
import math
import os

from noise import value_hash
from png import write_png

# Grey patterns the materials tint: fine grain, coarse patches, ground mottling. Written as PNG
# pictures rather than procedural textures, so a scene load decodes them instead of computing them.
TEXTURES = {
    "grain": {"size": 128, "period": 24, "seed": 3, "dark": 156},
    "patches": {"size": 128, "period": 6, "seed": 11, "dark": 128},
    "ground": {"size": 256, "period": 20, "seed": 5, "dark": 116},
    "planks": {"size": 64, "period": 4, "seed": 9, "dark": 140},
}


def lit(color, texture="grain", tiling=(1, 1), **extra):
    m = {"shader": "lit", "color": color}
    if texture:
        m["texture"] = f"textures/world/{texture}.json"
        m["tiling"] = list(tiling)
    m.update(extra)
    return m


def glow(color):
    """Self-lit surfaces (lit windows, lamps, flames): unlit, still fogged with distance."""
    return {"shader": "unlit", "color": color}


def sun(color):
    """The sun and its glow: seen past the fog, and see-through when the colour has alpha."""
    look = {"shader": "unlit", "color": color, "fog": False}
    if len(color) == 9:
        look["transparent"] = True
    return look


def _format(value, indent):
    """JSON with objects one key a line and lists of plain values on one line."""
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        flat = json.dumps(value)
        if len(flat) <= 60 and all(not isinstance(v, (dict, list)) for v in value.values()):
            return flat
        items = [f"{inner}{json.dumps(k)}: {_format(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        return "[\n" + ",\n".join(inner + _format(v, indent + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value)


# Materials the shared props use, the same in every place.
COMMON = {
    "sun_disc": sun("#fff3da"),
    "sun_glow": sun("#ffc27a48"),
    "sun_halo": sun("#ff9a5a1a"),
    "roof_shingle": lit("#4a3a3a", "grain", (2, 2)),
    "roof_tin": lit("#6f6f70", "patches", (2, 2)),
    "barn_red": lit("#8e2f22", "planks", (1, 1)),
    "barn_red_dark": lit("#5e1d16", "grain"),
    "barn_trim": lit("#d8d0c0", "grain"),
    "trim_dark": lit("#3a2e28", "grain"),
    "window_lit": glow("#ffb65c"),
    "window_dark": lit("#1f242b", None),
    "wood": lit("#7a5a3c", "planks"),
    "wood_dark": lit("#4a3424", "planks"),
    "fence_wood": lit("#8a7256", "grain"),
    "brick": lit("#7a3e30", "grain"),
    "silo_metal": lit("#a9a9a2", "patches", (1, 3)),
    "metal_dark": lit("#3b3d40", "grain"),
    "bark": lit("#4d3a2a", "grain", (1, 2)),
    "hay": lit("#c4a456", "grain", (2, 2)),
    "rock": lit("#7a756c", "patches"),
    "rubber": lit("#1c1c1c", None),
    "tractor_green": lit("#2f6a34", "grain"),
    "lamp_glow": glow("#ffd48a"),
}


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(_format(doc, 0))
        f.write("\n")


def _tiling_noise(x, y, period, seed):
    """Value noise that repeats every `period` cells, so the picture tiles without a seam."""
    ix, iy = int(x), int(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    corner = lambda cx, cy: value_hash(cx % period, cy % period, seed)
    top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * fx
    bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * fx
    return top + (bottom - top) * fy


def write_textures(assets):
    for name, t in TEXTURES.items():
        size, period = t["size"], t["period"]
        rows = []
        for y in range(size):
            row = []
            for x in range(size):
                n, amplitude, total = 0.0, 0.5, 0.0
                for octave in range(4):
                    f = 2 ** octave
                    n += amplitude * _tiling_noise(x / size * period * f, y / size * period * f, period * f,
                                                   t["seed"] + octave)
                    total += amplitude
                row.append(int(round(t["dark"] + (255 - t["dark"]) * n / total)))
            rows.append(row)
        write_png(f"{assets}/textures/world/{name}.png", size, size, rows, 1)
        write_json(f"{assets}/textures/world/{name}.json", {"pattern": "image", "image": f"textures/world/{name}.png"})


def write_materials(assets, materials):
    for name, doc in materials.items():
        write_json(f"{assets}/materials/world/{name}.json", doc)


def _mix(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(3)]


def write_sky(assets, name, horizon, low, zenith, sun_glow, sun_azimuth_u, ground):
    """A dome picture: u runs around (0 at +Z, 0.25 at +X), v up; `ground` below the horizon
    blends with the fog, the band above it glows toward the sun's azimuth."""
    width, height = 128, 128
    rows = []
    for y in range(height):
        v = 1.0 - (y + 0.5) / height  # image top is the dome's top
        elevation = (v - 0.5) * 2.0  # -1 straight down, 1 straight up
        row = []
        for x in range(width):
            u = (x + 0.5) / width
            du = min(abs(u - sun_azimuth_u), 1 - abs(u - sun_azimuth_u))
            toward_sun = math.exp(-(du / 0.12) ** 2)
            if elevation < 0:
                c = _mix(horizon, ground, min(1.0, -elevation * 6))
            else:
                t = min(1.0, elevation / 0.35)
                c = _mix(horizon, low, t) if t < 1 else _mix(low, zenith, min(1.0, (elevation - 0.35) / 0.5))
                band = math.exp(-(elevation / 0.18) ** 2)
                c = _mix(c, sun_glow, toward_sun * band * 0.85)
            row.extend(int(max(0, min(255, round(ch)))) for ch in c)
        rows.append(row)
    write_png(f"{assets}/textures/world/{name}_sky.png", width, height, rows, 3)
    write_json(f"{assets}/textures/world/{name}_sky.json",
               {"pattern": "image", "image": f"textures/world/{name}_sky.png", "wrap": "clamp", "mipmaps": False})
    return {"shader": "unlit", "color": "#ffffff", "texture": f"textures/world/{name}_sky.json", "fog": False,
            "doubleSided": True}

#!/usr/bin/env python3
"""Writes the mission places: environment prefabs, their heightmaps, skies, materials and
textures, the opening cinematic paths, the level prefabs and the preview scenes for looking.

Run from anywhere: python3 scripts/world/build.py. The files it writes are its output; change the
places here, not in the JSON."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ambient_sounds  # noqa: E402
import cinematics  # noqa: E402
import looks  # noqa: E402
import previews  # noqa: E402
from levels import write_levels  # noqa: E402
from sightlines import Blockers  # noqa: E402
from places import cinder_refinery, frostmere, harrow_valley  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
PLACES = [harrow_valley, frostmere, cinder_refinery]


def main():
    looks.write_textures(ASSETS)
    ambient_sounds.write_missing(ASSETS)
    materials = dict(looks.COMMON)
    for place in PLACES:
        terrain = place.build_terrain()
        terrain.write_heightmap(f"{ASSETS}/textures/world/{place.NAME}_height.png")
        materials.update({k: v for k, v in place.MATERIALS.items() if v is not None})
        materials[f"{place.NAME}_sky"] = looks.write_sky(ASSETS, place.NAME, **place.SKY)
        env = place.build(terrain, ASSETS)
        looks.write_json(f"{ASSETS}/prefabs/environments/{place.NAME}.json", env)
        previews.write(ASSETS, place, terrain)
        cinematics.write_cinematic(ASSETS, place, terrain)
        write_levels(ASSETS, place, terrain, env, Blockers(env))
    looks.write_materials(ASSETS, materials)


if __name__ == "__main__":
    main()

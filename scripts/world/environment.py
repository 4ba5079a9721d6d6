"""The parts every mission place shares: sun, fog and ambient light, sky dome, terrain with its
collider and walkable surface, ambient sound, and the sniper's vantage point."""

import math

from parts import node


def look_rotation(direction):
    """Euler degrees (pitch, yaw, 0) that turn an entity's forward (-Z) along `direction`."""
    dx, dy, dz = direction
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    dx, dy, dz = dx / length, dy / length, dz / length
    return [round(math.degrees(math.asin(dy)), 2), round(math.degrees(math.atan2(-dx, -dz)), 2), 0]


def sun(direction_to_sun, color, intensity):
    forward = [-a for a in direction_to_sun]
    return node("Sun", (0, 60, 0), look_rotation(forward), None,
                [{"type": "Light", "lightType": "directional", "color": color, "intensity": intensity}])


def render_settings(ambient, fog_color, fog_start, fog_end):
    return node("Dusk", components=[{"type": "RenderSettings", "ambientColor": ambient, "fogMode": "linear",
                                     "fogColor": fog_color, "fogStart": fog_start, "fogEnd": fog_end},
                                    {"type": "NavMeshSettings", "agentRadius": 0.4, "agentHeight": 1.8,
                                     "agentClimb": 0.45, "agentSlope": 40, "cellSize": 0.35, "cellHeight": 0.15}])


def sky(map_name, direction_to_sun, sun_color, radius=420.0):
    """The dome the cameras see past the fog, and the low sun's disc on it."""
    dx, dy, dz = direction_to_sun
    n = math.sqrt(dx * dx + dy * dy + dz * dz)
    disc = [a / n * (radius - 20) for a in direction_to_sun]
    return node("Sky", children=[
        node("Dome", (0, 0, 0), None, (2 * radius, 2 * radius, 2 * radius),
             [{"type": "MeshRenderer", "mesh": "sphere", "size": [1, 1, 1], "segments": 24,
               "materials": [f"materials/world/{map_name}_sky.json"]}]),
        node("Sun Disc", disc, None, (26, 26, 26),
             [{"type": "MeshRenderer", "mesh": "sphere", "size": [1, 1, 1], "segments": 16,
               "materials": [f"materials/world/{sun_color}.json"]}]),
        *[node(name, disc, None, (size, size, size),
               [{"type": "MeshRenderer", "mesh": "sphere", "size": [1, 1, 1], "segments": 24,
                 "materials": [f"materials/world/{look}.json"]}]) for name, look, size in SUN_GLOW],
    ])


# The soft light round the sun's disc: two see-through shells, each wider and fainter.
SUN_GLOW = [("Sun Glow", "sun_glow", 46), ("Sun Halo", "sun_halo", 84)]


# Shots land on the ground within this distance of the action; the hills beyond are only seen.
SOLID_GROUND_HALF = 110.0


def ground(terrain, map_name, material, walk_region):
    """Drawn terrain, its collider over the middle, and the walkable heightfield over `walk_region`
    (x0, z0, x1, z1)."""
    c0, r0, c1, r1 = terrain.region(*walk_region)
    (cx, cz), (sx, sz) = terrain.region_box(c0, r0, c1, r1)
    h = SOLID_GROUND_HALF
    s0, t0, s1, t1 = terrain.region(-h, -h, h, h)
    (scx, scz), (ssx, ssz) = terrain.region_box(s0, t0, s1, t1)
    return node("Terrain", components=[
        {"type": "MeshRenderer", "mesh": "terrain", "size": [terrain.size, terrain.top, terrain.size],
         "segments": terrain.columns, "heightmap": f"textures/world/{map_name}_height.png",
         "materials": [f"materials/world/{material}.json"]},
        {"type": "MeshCollider", "shape": "Heightfield", "center": [round(scx, 3), 0, round(scz, 3)],
         "size": [round(ssx, 3), 0, round(ssz, 3)], "heightColumns": s1 - s0 + 1,
         "heights": terrain.region_heights(s0, t0, s1, t1)},
        {"type": "NavMeshSurface", "shape": "Heightfield", "center": [round(cx, 3), 0, round(cz, 3)],
         "size": [round(sx, 3), 1, round(sz, 3)], "heightColumns": c1 - c0 + 1,
         "heights": terrain.region_heights(c0, r0, c1, r1)},
    ])


def ambience(sources):
    """Looping sounds: (name, clip, position, volume, spatial)."""
    children = []
    for name, clip, position, volume, spatial in sources:
        source = {"type": "AudioSource", "clip": f"audio/{clip}.json", "loop": True, "playOnAwake": True,
                  "volume": volume}
        if spatial:
            source.update({"spatialBlend": 1.0, "minDistance": 8, "maxDistance": 90})
        children.append(node(name, position, components=[source]))
    return node("Ambience", children=children)


def vantage_marker(position, look_at):
    """Where the player rig stands: the level prefabs copy it into their PlayerSpawn."""
    d = [look_at[i] - position[i] for i in range(3)]
    return node("Vantage Point", position, look_rotation(d))

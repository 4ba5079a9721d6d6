"""Scene-file entity builders for level geometry.

Every shape is a unit mesh scaled by its entity, so equal shapes with one material share one
instanced draw whatever their sizes; colliders and navmesh obstacles scale with the entity too."""

import math


def _vec(v):
    return [round(float(a), 3) for a in v]


def node(name, position=(0, 0, 0), rotation=None, scale=None, components=None, children=None):
    e = {"name": name, "position": _vec(position)}
    if rotation is not None and any(rotation):
        e["rotation"] = _vec(rotation)
    if scale is not None:
        e["scale"] = _vec(scale)
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def renderer(mesh, material, segments=None):
    r = {"type": "MeshRenderer", "mesh": mesh, "size": [1, 1, 1], "materials": [f"materials/world/{material}.json"]}
    if segments:
        r["segments"] = segments
    return r


def solid(name, mesh, material, position, size, rotation=None, collide=True, obstacle=True, segments=None):
    """A scaled shape centred on `position`; `collide` stops shots and bodies, `obstacle` walkers."""
    components = [renderer(mesh, material, segments)]
    if collide:
        # Boxes stop shots everywhere; round shapes get the box inside their outline.
        inner = 1.0 if mesh == "box" else 0.86
        components.append({"type": "BoxCollider", "size": [inner, 1, inner] if mesh != "sphere" else [0.8, 0.8, 0.8]})
    if obstacle:
        components.append({"type": "NavMeshObstacle", "size": [1, 1, 1]})
    return node(name, position, rotation, size, components)


def box(name, material, position, size, **kw):
    return solid(name, "box", material, position, size, **kw)


def cylinder(name, material, position, size, **kw):
    return solid(name, "cylinder", material, position, size, **kw)


def cone(name, material, position, size, **kw):
    return solid(name, "cone", material, position, size, **kw)


def sphere(name, material, position, size, **kw):
    return solid(name, "sphere", material, position, size, **kw)


def group(name, position=(0, 0, 0), yaw=0.0, children=()):
    return node(name, position, (0, yaw, 0) if yaw else None, None, None, list(children))


def rotate_xz(x, z, yaw_degrees):
    """A local (x, z) offset turned by an entity's yaw (degrees about +Y)."""
    a = math.radians(yaw_degrees)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)

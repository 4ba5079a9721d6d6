"""What a level designer checks by eye, done by the generator: which ground is free to stand on and
which points the sniper's eye can see, from the colliders of an environment prefab."""

import math


def _euler_matrix(deg):
    """Rotation of Euler degrees (x pitch, y yaw, z roll) applied yaw, then pitch, then roll."""
    px, py, pz = (math.radians(a) for a in deg)
    cy, sy, cx, sx, cz, sz = math.cos(py), math.sin(py), math.cos(px), math.sin(px), math.cos(pz), math.sin(pz)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return _mul(_mul(ry, rx), rz)


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


class Blockers:
    """Every box collider (as an oriented box) and navmesh obstacle (as its world bounds)."""

    def __init__(self, environment):
        self.solids = []  # colliders: stop sight lines
        self.footprints = []  # obstacles: nobody stands there
        self._walk(environment, [[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0])

    def _walk(self, e, parent_basis, parent_origin):
        pos = e.get("position", [0, 0, 0])
        rot = _euler_matrix(e.get("rotation", [0, 0, 0]))
        scale = e.get("scale", [1, 1, 1])
        origin = [parent_origin[i] + _apply(parent_basis, pos)[i] for i in range(3)]
        basis = _mul(parent_basis, rot)
        scaled = [[basis[i][j] * scale[j] for j in range(3)] for i in range(3)]
        for c in e.get("components", []):
            if c["type"] == "BoxCollider":
                self.solids.append((_inverse(scaled), origin, [s / 2 for s in c.get("size", [1, 1, 1])]))
            elif c["type"] == "NavMeshObstacle":
                self.footprints.append(self._bounds(scaled, origin, c.get("size", [1, 1, 1])))
        for child in e.get("children", []):
            self._walk(child, scaled, origin)

    @staticmethod
    def _bounds(basis, origin, size):
        lo, hi = [1e9] * 3, [-1e9] * 3
        for sx in (-0.5, 0.5):
            for sy in (-0.5, 0.5):
                for sz in (-0.5, 0.5):
                    p = _apply(basis, [sx * size[0], sy * size[1], sz * size[2]])
                    for i in range(3):
                        lo[i] = min(lo[i], origin[i] + p[i])
                        hi[i] = max(hi[i], origin[i] + p[i])
        return lo, hi

    def free(self, x, z, margin=1.0):
        return not any(lo[0] - margin <= x <= hi[0] + margin and lo[2] - margin <= z <= hi[2] + margin
                       for lo, hi in self.footprints)

    def visible(self, eye, target, terrain):
        for inverse, origin, half in self.solids:
            a = _apply(inverse, [eye[i] - origin[i] for i in range(3)])
            b = _apply(inverse, [target[i] - origin[i] for i in range(3)])
            if _segment_hits_box(a, b, [-h for h in half], half, 1.0 - 0.4 / math.dist(eye, target)):
                return False
        steps = 40
        for k in range(1, steps):
            t = k / steps
            x = eye[0] + (target[0] - eye[0]) * t
            y = eye[1] + (target[1] - eye[1]) * t
            z = eye[2] + (target[2] - eye[2]) * t
            if y < terrain.height(x, z) + 0.2:
                return False
        return True


def _inverse(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return [[(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det],
            [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
            [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]


def _segment_hits_box(a, b, lo, hi, end):
    """Whether the part of segment a-b before fraction `end` (short of the target itself) crosses the box."""
    t0, t1 = 0.0, end
    for i in range(3):
        d = b[i] - a[i]
        if abs(d) < 1e-9:
            if a[i] < lo[i] or a[i] > hi[i]:
                return False
            continue
        u0, u1 = (lo[i] - a[i]) / d, (hi[i] - a[i]) / d
        if u0 > u1:
            u0, u1 = u1, u0
        t0, t1 = max(t0, u0), min(t1, u1)
        if t0 > t1:
            return False
    return True

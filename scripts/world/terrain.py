"""A terrain grid quantised as the engine reads it from an 8-bit heightmap, so the drawn ground,
its collider and the walkable surface all share the same heights."""

import math

from png import write_png


class Terrain:
    def __init__(self, size, columns, top, height_fn):
        """size: metres a side, centred on the origin; columns: samples a side; top: metres at 255."""
        self.size = size
        self.columns = columns
        self.top = top
        self.step = size / (columns - 1)
        self.levels = []
        for r in range(columns):
            z = -size / 2 + r * self.step
            row = []
            for c in range(columns):
                x = -size / 2 + c * self.step
                h = max(0.0, min(top, height_fn(x, z)))
                row.append(int(round(h / top * 255)))
            self.levels.append(row)

    def at(self, c, r):
        c = max(0, min(self.columns - 1, c))
        r = max(0, min(self.columns - 1, r))
        return self.levels[r][c] / 255.0 * self.top

    def height(self, x, z):
        """Ground height at a point, interpolated on the same triangles the renderer draws."""
        u = max(0.0, min(self.columns - 1.0, (x / self.size + 0.5) * (self.columns - 1)))
        v = max(0.0, min(self.columns - 1.0, (z / self.size + 0.5) * (self.columns - 1)))
        c, r = min(int(u), self.columns - 2), min(int(v), self.columns - 2)
        fu, fv = u - c, v - r
        h00, h10, h01, h11 = self.at(c, r), self.at(c + 1, r), self.at(c, r + 1), self.at(c + 1, r + 1)
        # Each cell is split along its (c, r) - (c+1, r+1) diagonal.
        if fu >= fv:
            return h00 + (h11 - h10) * fv + (h10 - h00) * fu
        return h00 + (h01 - h00) * fv + (h11 - h01) * fu

    def write_heightmap(self, path):
        # Image top row is the far (-Z) edge, as the engine reads it.
        write_png(path, self.columns, self.columns, self.levels, 1)

    def region(self, x0, z0, x1, z1):
        """Grid-aligned sub-rectangle covering [x0, x1] x [z0, z1]: (c0, r0, c1, r1)."""
        to_index = lambda v: (v + self.size / 2) / self.step
        c0, r0 = max(0, math.floor(to_index(x0))), max(0, math.floor(to_index(z0)))
        c1 = min(self.columns - 1, math.ceil(to_index(x1)))
        r1 = min(self.columns - 1, math.ceil(to_index(z1)))
        return c0, r0, c1, r1

    def region_heights(self, c0, r0, c1, r1):
        heights = []
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                heights.append(round(self.at(c, r), 3))
        return heights

    def region_box(self, c0, r0, c1, r1):
        """Centre (x, z) and size (x, z) of a grid region."""
        x0, x1 = -self.size / 2 + c0 * self.step, -self.size / 2 + c1 * self.step
        z0, z1 = -self.size / 2 + r0 * self.step, -self.size / 2 + r1 * self.step
        return ((x0 + x1) / 2, (z0 + z1) / 2), (x1 - x0, z1 - z0)


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def bump(x, z, cx, cz, radius, height):
    d2 = ((x - cx) ** 2 + (z - cz) ** 2) / (radius * radius)
    return height * math.exp(-d2 * 2.0)

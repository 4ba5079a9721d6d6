"""Deterministic value noise for terrain shapes."""

import math


def value_hash(ix, iz, seed):
    """A repeatable value in 0..1 for a lattice point."""
    h = (ix * 374761393 + iz * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def _smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(x, z, seed):
    ix, iz = math.floor(x), math.floor(z)
    fx, fz = _smooth(x - ix), _smooth(z - iz)
    a = value_hash(ix, iz, seed)
    b = value_hash(ix + 1, iz, seed)
    c = value_hash(ix, iz + 1, seed)
    d = value_hash(ix + 1, iz + 1, seed)
    return (a + (b - a) * fx) * (1 - fz) + (c + (d - c) * fx) * fz


def fractal(x, z, seed, octaves=4):
    """Sum of octaves in 0..1."""
    total, amplitude, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += value_noise(x, z, seed + o * 17) * amplitude
        norm += amplitude
        x, z, amplitude = x * 2.03, z * 2.03, amplitude * 0.5
    return total / norm

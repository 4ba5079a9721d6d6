"""The menu's painted dusk: a sky graded from night to ember and two ridge silhouettes.

Drawn with plain image strips on the menu canvas, so it stretches with the window; it
stands in for the 3D backdrop when there is none and is left out when there is.
"""
import math

from widgets import fill, image, node, rect

SKY_TOP = (0x12, 0x0d, 0x1b)
SKY_GLOW = (0x6a, 0x2c, 0x22)
FAR_RIDGE = "#2a1626"
NEAR_RIDGE = "#120b12"
SKY_BANDS = 14
RIDGE_COLUMNS = 48


def hex_color(rgb):
    return "#%02x%02x%02x" % tuple(int(round(c)) for c in rgb)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def sky():
    """Bands from the top down, each reaching to the bottom, so later (lower) ones paint over."""
    bands = [node("Sky", [fill(), image(hex_color(SKY_TOP), raycastTarget=False)])]
    for i in range(SKY_BANDS):
        top = 1.0 - (i + 1) / (SKY_BANDS + 4)
        color = hex_color(mix(SKY_TOP, SKY_GLOW, ((i + 1) / SKY_BANDS) ** 1.6))
        bands.append(node("Sky %d" % i, [rect((0, 0), (1, top)), image(color, raycastTarget=False)]))
    return bands


def ridge(name, color, base, height, waves, phase):
    """A silhouette of columns whose tops follow a sum of sines; anchored to the bottom edge."""
    columns = []
    for i in range(RIDGE_COLUMNS):
        x0, x1 = i / RIDGE_COLUMNS, (i + 1) / RIDGE_COLUMNS
        t = (x0 + x1) / 2
        y = base + height * sum(a * math.sin(2 * math.pi * f * t + phase) for a, f in waves)
        columns.append(node("%s %d" % (name, i), [rect((x0, 0), (x1, max(y, 0.01)), (0, 0), (1, 0)),
                                                   image(color, raycastTarget=False)]))
    return node(name, [fill()], columns)


def backdrop():
    return node("Backdrop", [fill()], sky() + [
        ridge("Far Ridge", FAR_RIDGE, 0.30, 0.08, [(1.0, 1.3), (0.5, 3.7), (0.25, 7.1)], 0.4),
        ridge("Near Ridge", NEAR_RIDGE, 0.16, 0.07, [(1.0, 0.9), (0.6, 2.9), (0.3, 9.3)], 2.1),
    ])

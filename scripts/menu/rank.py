"""The home page's rank widget: the rank number in a badge and the experience bar toward the
next rank (RankAndXpGUI fills both on the menu's first frame).

rank_widget() takes the left 360 units of the slot build.py gives it (380x64 canvas units, under
the energy widget), as wide as the energy widget above it.
"""
from widgets import ACCENT, BODY_SIZE, CONTROL_EDGE, INK, MUTED, PANEL, fill, image, label, node, rect, text

WIDTH = 360
BAR_EMPTY = "#3a2c22"
BAR_FULL = "#e07b2e"


def rank_widget():
    gui = {"type": "RankAndXpGUI", "rankText": {"ref": "rankWidget/Badge/Rank"},
           "fillBar": {"ref": "rankWidget/XP Bar/Fill"}}
    badge = node("Badge", [rect((0, 0.5), (0, 0.5), (12, 0), (48, 48), (0, 0.5)), image(ACCENT)], [
        node("Rank", [fill(), text("1", 30, INK, raycastTarget=False)]),
    ])
    bar = node("XP Bar", [rect((0, 0), (1, 0), (72, 10), (-84, 16), (0, 0)), image(BAR_EMPTY)], [
        node("Fill", [fill(), image(BAR_FULL, imageType="Filled", fillMethod="Horizontal", fillAmount=0,
                                    raycastTarget=False)]),
    ])
    return node("Rank", [rect((0, 0), (0, 1), (0, 0), (WIDTH, 0), (0, 0.5)), image(PANEL), gui], [
        node("Top Edge", [rect((0, 1), (1, 1), (0, 0), (0, 3), (0.5, 1)), image(CONTROL_EDGE, raycastTarget=False)]),
        badge,
        label("Heading", "RANK", BODY_SIZE, (0, 1), (0, 1), (72, -6), (200, 28), MUTED, "MiddleLeft", (0, 1)),
        bar,
    ], id="rankWidget")

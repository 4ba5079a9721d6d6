"""The home page's rank widget: the rank number in a badge and the experience bar toward the
next rank (RankAndXpGUI fills both on the menu's first frame).

rank_widget() fills the slot build.py gives it (380x64 canvas units, under the energy widget).
"""
from widgets import ACCENT, CONTROL_EDGE, INK, MUTED, PANEL, SMALL_SIZE, fill, image, label, node, rect, text

BAR_EMPTY = "#3a2c22"
BAR_FULL = "#e07b2e"


def rank_widget():
    gui = {"type": "RankAndXpGUI", "rankText": {"ref": "rankWidget/Badge/Rank"},
           "fillBar": {"ref": "rankWidget/XP Bar/Fill"}}
    badge = node("Badge", [rect((0, 0.5), (0, 0.5), (12, 0), (48, 48), (0, 0.5)), image(ACCENT)], [
        node("Rank", [fill(), text("1", 26, INK, raycastTarget=False)]),
    ])
    bar = node("XP Bar", [rect((0, 0), (1, 0), (72, 12), (-84, 14), (0, 0)), image(BAR_EMPTY)], [
        node("Fill", [fill(), image(BAR_FULL, imageType="Filled", fillMethod="Horizontal", fillAmount=0,
                                    raycastTarget=False)]),
    ])
    return node("Rank", [fill(), image(PANEL), gui], [
        node("Top Edge", [rect((0, 1), (1, 1), (0, 0), (0, 3), (0.5, 1)), image(CONTROL_EDGE, raycastTarget=False)]),
        badge,
        label("Heading", "RANK", SMALL_SIZE, (0, 1), (0, 1), (74, -8), (200, 22), MUTED, "MiddleLeft", (0, 1)),
        label("Next", "XP TO NEXT RANK", SMALL_SIZE - 2, (1, 1), (1, 1), (-12, -8), (200, 22), MUTED, "MiddleRight",
              (1, 1)),
        bar,
    ], id="rankWidget")
